#pragma once
// The app foundation's scenes and templates:
//   "Entry"        the entry scene: the canvas object "GameCanvas"
//   "Core"         the core object "Core" with the app's managers and those the registered
//                  core extensions add (CoreExtensions.h)
//   template "Core" the same object, for Core::Instance() before the scene is loaded
//   "StartLoader"  the loading screen "StartLoader" with its bar and text
// The executable calls registerAppScenes before it loads the entry scene.

#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

inline constexpr std::string_view kEntrySceneName = "Entry";

void registerAppScenes(engine::Engine& engine);

// The core object with its managers (the builder of the scene and of the template).
engine::GameObject* buildCoreObject(engine::Engine& engine);

}  // namespace duvuzev
