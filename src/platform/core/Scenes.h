#pragma once
// Scenes and templates of one engine.
//
// SceneRegistry: scene builders by name (a scene is a C++ builder of its objects).
// SceneLoader: adds scenes (additive: their objects join the running ones, none replaces
// another) and copies templates of the resources, each inside a build so that no hook runs
// before the whole tree is made. A failing builder is written to the fault channel; what it
// made so far stays.
//
// Owned by the Engine; game code goes through Engine::loadScene, isSceneLoaded and instantiate.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Log;
class ObjectRegistry;
class Resources;

class SceneRegistry {
public:
    using Builder = std::function<void(Engine&)>;
    void add(std::string name, Builder builder);
    bool has(std::string_view name) const;
    const Builder* find(std::string_view name) const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

class SceneLoader {
public:
    SceneLoader(Engine& engine, ObjectRegistry& objects, const SceneRegistry& scenes, const Resources& resources,
                Log& log);

    // Builds the scene's objects now; created/enabled hooks run before returning. False (with a
    // fault line) for a scene nobody registered.
    bool loadScene(std::string_view name);
    bool isSceneLoaded(std::string_view name) const;
    // After every scene object is gone (a single-mode load): no scene counts as loaded.
    void forgetLoadedScenes() { loadedScenes_.clear(); }
    // Copy of a template named "<root name>(Clone)", with the template's own active flag.
    GameObject* instantiate(std::string_view path, GameObject* parent, bool worldPositionStays);

private:
    Engine& engine_;
    ObjectRegistry& objects_;
    const SceneRegistry& scenes_;
    const Resources& resources_;
    Log& log_;
    // Stable names for the objects' scene pointers (a pointer per load, never moved).
    std::vector<std::unique_ptr<std::string>> sceneNames_;
    std::vector<std::string> loadedScenes_;
};

}  // namespace engine
