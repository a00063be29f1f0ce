#pragma once
// The match's part of the game: the "GamePlay" scene (the hub, its managers, containers,
// zone, camera and in-match screen root), the eight object pools, the resource templates, an
// empty "MainMenu" root until the menu has its own scene, and the core extension that adds
// the StatusManager to the core and prepares the first match during the start-up.
//
// The composition root calls registerMatch once per engine, before the entry scene loads.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

struct CoreExtension;

void registerMatch(engine::Engine& engine);
// The core extension of the match (registered by registerMatch).
CoreExtension matchCoreExtension();
// The scene's builder (also for tests that build the scene without the start-up).
void buildGamePlayScene(engine::Engine& engine);

}  // namespace duvuzev
