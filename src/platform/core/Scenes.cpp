/*
 * Turns registered builders into live objects. Both loadScene and instantiate look up a builder
 * and run it between beginBuild and endBuild, so lifecycle hooks wait until the outermost build
 * ends. An exception from a builder is reported as a fault and does not skip endBuild, which keeps
 * the build depth balanced.
 */
#include "platform/core/Scenes.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Resources.h"

namespace engine {

void SceneRegistry::add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneRegistry::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

const SceneRegistry::Builder* SceneRegistry::find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

SceneLoader::SceneLoader(Engine& engine, ObjectRegistry& objects, const SceneRegistry& scenes,
                         const Resources& resources, Log& log)
    : engine_(engine), objects_(objects), scenes_(scenes), resources_(resources), log_(log) {}

bool SceneLoader::loadScene(std::string_view name) {
    const SceneRegistry::Builder* builder = scenes_.find(name);
    if (!builder) {
        log_.fault("loadScene", fmt::format("no scene named '{}'", name));
        return false;
    }
    // Kept because a scene's builder may load another scene, after which the outer scene must be
    // current again.
    const std::string* previous = objects_.currentScene();
    // Objects point to their scene's name, so each load gets its own heap string, whose address
    // stays the same when the vector grows.
    sceneNames_.push_back(std::make_unique<std::string>(name));
    objects_.setCurrentScene(sceneNames_.back().get());
    loadedScenes_.emplace_back(name);
    objects_.beginBuild();
    try {
        (*builder)(engine_);
    } catch (...) {
        // Objects made before the exception stay and still get their hooks from endBuild, and the
        // load returns true.
        log_.fault(fmt::format("building scene '{}'", name), describeCurrentException());
    }
    // Reset before endBuild, so objects that hooks create there do not join this scene by default.
    objects_.setCurrentScene(previous);
    objects_.endBuild();
    return true;
}

bool SceneLoader::isSceneLoaded(std::string_view name) const {
    return std::find(loadedScenes_.begin(), loadedScenes_.end(), name) != loadedScenes_.end();
}

GameObject* SceneLoader::instantiate(std::string_view path, GameObject* parent, bool worldPositionStays) {
    const Resources::TemplateBuilder* builder = resources_.findTemplate(path);
    if (!builder) {
        log_.error(fmt::format("instantiate: no template at '{}'", path));
        return nullptr;
    }
    objects_.beginBuild();
    GameObject* root = nullptr;
    try {
        root = (*builder)(engine_);
    } catch (...) {
        log_.fault(fmt::format("building template '{}'", path), describeCurrentException());
    }
    if (root) {
        root->setName(root->name() + "(Clone)");
        if (parent) {
            // The local pose is saved before setParent and written back, so that without
            // worldPositionStays the template's position and rotation count relative to the new
            // parent.
            Vec3 p = root->transform().localPosition();
            Quat q = root->transform().localRotation();
            root->setParent(parent, worldPositionStays);
            if (!worldPositionStays) {
                root->transform().setLocalPosition(p);
                root->transform().setLocalRotation(q);
            }
        }
    }
    // Comes after naming and parenting, so in an outermost build the hooks first see the copy in
    // its final place.
    objects_.endBuild();
    return root;
}

}  // namespace engine
