#pragma once
// The scene objects of one engine: it owns every GameObject (and through them their
// components), keeps the roots, the per-frame list of enabled components in enable order, the
// components waiting for onStart and the deferred destroys, and runs the lifecycle hooks that
// activation, enabling, building and destroying cause.
//
// The Engine owns it and is its only user; GameObject and Component reach the entry points at
// the end (activation, attach, enable, re-parent) through the Engine, which hands the registry
// to them alone. Game code goes through the Engine's object calls.
//
// Lifetime: objects live until the deferred destroy point of the frame in which destroy() was
// called (or destroyAll at engine shutdown); weak handles (ObjectRef, Ref<T>) observe them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectId.h"
#include "platform/core/SnapshotStack.h"

namespace engine {

class Engine;
class Log;
class SequenceRunner;

class ObjectRegistry {
public:
    ObjectRegistry(Engine& engine, Log& log, SequenceRunner& sequences);
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // ---- objects ----
    GameObject* createObject(std::string name, GameObject* parent);
    void destroy(GameObject* obj);
    void destroy(Component* component);
    void destroyImmediate(GameObject* obj);
    GameObject* find(std::string_view name, bool includeInactive) const;
    template <class T>
    T* findObjectOfType(bool includeInactive) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // ---- building: objects made inside a build get their hooks when the outermost build ends ----
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    // The scene that new roots join (nullptr outside a scene build).
    void setCurrentScene(const std::string* scene) { currentScene_ = scene; }
    const std::string* currentScene() const { return currentScene_; }

    // ---- frame phases ----
    // onStart of the components enabled since the last start phase (bounded passes).
    void runStartPhase();
    // The hook of every started, enabled component whose type overrides it, in enable order.
    void runUpdatePhase(UpdateHook hook);
    // Deferred component and object destruction (bounded passes), then the update lists are
    // compacted.
    void runDestroyPhase();
    // Runs fn on every created, live component (application events).
    template <class Fn>
    void forEachComponent(Fn&& fn);
    // Destroys every object (hooks run), then frees what is left (engine shutdown).
    void destroyAll();

    // A hook call: an exception is written to the fault channel with the hook and the object.
    template <class F>
    void guard(const char* hook, Component& c, F&& f);

    // ---- entry points of GameObject and Component ----
    void refreshActivation(GameObject& obj);
    void attachComponent(GameObject& obj, Component& c);
    void setComponentEnabled(Component& c, bool enabled);
    void reparent(GameObject& obj, GameObject* parent);
    std::vector<GameObject*>& rootList() { return roots_; }

private:
    void reportHookFault(const char* hook, Component& c);
    void propagate(GameObject& obj, bool parentActive);
    void activateComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyNow(GameObject& obj);
    void freeObject(GameObject& obj);
    void unlist(Component& c);
    void compactUpdateLists();
    GameObject* findIn(GameObject& obj, std::string_view name, bool includeInactive) const;

    Engine& engine_;
    Log& log_;
    SequenceRunner& sequences_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;
    // Per UpdateHook: the enabled components whose type overrides it, in enable order (null = gap).
    std::vector<Component*> updateLists_[kUpdateHookCount];
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;    // kept between frames: an idle frame allocates nothing
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> destroyBatch_;
    std::vector<GameObject*> destroyWalk_;  // destroyNow's walk of a subtree
    std::vector<ObjectId> destroyIds_;      // destroyNow's subtrees, one region per nested call
    std::vector<std::pair<ObjectId, Component*>> componentDestroyQueue_;
    std::vector<std::pair<ObjectId, Component*>> componentDestroyBatch_;
    std::vector<ObjectId> constructed_;
    SnapshotStack<Component*> componentSnapshots_;  // activation walks (nested through hooks)
    SnapshotStack<GameObject*> childSnapshots_;
    const std::string* currentScene_ = nullptr;
    int buildDepth_ = 0;
};

template <class T>
T* ObjectRegistry::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class F>
void ObjectRegistry::guard(const char* hook, Component& c, F&& f) {
    try {
        f();
    } catch (...) {
        reportHookFault(hook, c);
    }
}

template <class Fn>
void ObjectRegistry::forEachComponent(Fn&& fn) {
    std::vector<ObjectId> ids;
    ids.reserve(objects_.size());
    for (auto& o : objects_) ids.push_back(o->id());
    std::vector<Component*> comps;
    for (ObjectId id : ids) {
        GameObject* o = detail::resolveObject(id);
        if (!o) continue;
        comps.clear();
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->created_ && !c->removed_) fn(*c);
    }
}

}  // namespace engine
