/*
 * Drives scene objects and components through their lifecycle. Creation, or the end of a build,
 * leads to activation; activation enables components, and enabling puts them in the update lists
 * and the start queue, which the frame phases then work through. Hooks run through guard, so one
 * that throws is reported and the walk goes on. Hooks can also call back into the registry, so
 * flags such as created_ and enabledState_ are set before their hooks, and walks use snapshots,
 * ids or fixed counts.
 */
#include "platform/core/ObjectRegistry.h"

#include <algorithm>
#include <iterator>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/LoopLimits.h"
#include "platform/core/Sequence.h"

namespace engine {

ObjectRegistry::ObjectRegistry(Engine& engine, Log& log, SequenceRunner& sequences)
    : engine_(engine), log_(log), sequences_(sequences) {}

// Runs inside guard's catch block, which is what gives describeCurrentException an exception to
// describe.
void ObjectRegistry::reportHookFault(const char* hook, Component& c) {
    log_.fault(fmt::format("{} of {} on '{}'", hook, c.typeName(), c.gameObject().name()), describeCurrentException());
}

// ---------------------------------------------------------------- components

void ObjectRegistry::activateComponent(Component& c) {
    GameObject& obj = *c.owner_;
    // onCreate runs once in a component's life, at its first activation. The flag is set first, so
    // a hook that activates the component again does not repeat it.
    if (!c.created_) {
        c.created_ = true;
        guard("onCreate", c, [&] { c.onCreate(); });
    }
    // onCreate may have deactivated its own object, so the state is read again here.
    if (obj.activeInHierarchy_ && !c.removed_) enableComponent(c);
}

void ObjectRegistry::enableComponent(Component& c) {
    // enabled_ is one condition for enabling, while enabledState_ records that enabling has been
    // carried out. A component with enabled_ set on an inactive object therefore keeps
    // enabledState_ false, and a repeated call does nothing.
    if (c.enabledState_ || !c.enabled_ || c.removed_ || !c.owner_->activeInHierarchy_) return;
    c.enabledState_ = true;
    for (int h = 0; h < kUpdateHookCount; ++h) {
        if (!(c.updateHooks_ & detail::updateHookBit(static_cast<UpdateHook>(h)))) continue;
        // The slot remembers the position so that unlist needs no search: with three entries in
        // the list, the new component gets slot 3.
        c.updateSlots_[h] = static_cast<int32_t>(updateLists_[h].size());
        updateLists_[h].push_back(&c);
    }
    // startQueued_ keeps a component that is disabled and enabled again before the start phase
    // from being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    // Runs after the listing, so an onEnable that disables its own component finds the slots to
    // clear.
    guard("onEnable", c, [&] { c.onEnable(); });
}

void ObjectRegistry::disableComponent(Component& c) {
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    unlist(c);
    guard("onDisable", c, [&] { c.onDisable(); });
}

// Leaves a gap in each update list the component is in; the destroy phase closes the gaps.
void ObjectRegistry::unlist(Component& c) {
    for (int h = 0; h < kUpdateHookCount; ++h) {
        int32_t slot = c.updateSlots_[h];
        std::vector<Component*>& list = updateLists_[h];
        // Blanking the entry instead of erasing it keeps the slots of the other components right
        // and the indexes of a running update loop in range.
        if (slot >= 0 && static_cast<size_t>(slot) < list.size() && list[slot] == &c) list[slot] = nullptr;
        // With -1 stored, a later unlist, such as the one in freeObject, leaves the lists alone.
        c.updateSlots_[h] = -1;
    }
}

void ObjectRegistry::attachComponent(GameObject& obj, Component& c) {
    // A component added during a build or to an inactive object gets no onCreate yet; propagate
    // activates it when the object turns active.
    if (obj.constructing_ || !obj.activeInHierarchy_) return;
    activateComponent(c);
}

void ObjectRegistry::setComponentEnabled(Component& c, bool enabled) {
    // Before onCreate there is nothing to switch: the later activation goes through
    // enableComponent, which tests enabled_ itself.
    if (!c.created_ || c.owner_->constructing_) return;
    if (enabled) enableComponent(c);
    else disableComponent(c);
}

// ---------------------------------------------------------------- activation

void ObjectRegistry::refreshActivation(GameObject& obj) {
    if (obj.constructing_) return;
    // A root counts as having an active parent, so only its own activeSelf_ decides.
    bool parentActive = obj.parent_ ? obj.parent_->activeInHierarchy_ : true;
    propagate(obj, parentActive);
}

void ObjectRegistry::propagate(GameObject& obj, bool parentActive) {
    if (obj.constructing_ || obj.destroying_) return;
    bool now = obj.activeSelf_ && parentActive;
    // Without a change the walk stops and the children are not visited. An object with activeSelf_
    // false under a parent that turns on gives false again and returns here.
    if (now == obj.activeInHierarchy_) return;
    // Set before the hooks and the child walk, because enableComponent refuses to work while this
    // is false.
    obj.activeInHierarchy_ = now;
    if (!now) {
        ++obj.deactivations_;
        sequences_.stopAll(obj);
    }
    // Snapshots: hooks may add components or move children.
    {
        SnapshotStack<Component*>::Snapshot comps(componentSnapshots_, obj.components_, [](auto& c) { return c.get(); });
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i];
            if (obj.activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the work
            if (c->removed_) continue;
            if (now) activateComponent(*c);
            else disableComponent(*c);
        }
    }
    SnapshotStack<GameObject*>::Snapshot kids(childSnapshots_, obj.children_, [](GameObject* k) { return k; });
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* k = kids[i];
        if (obj.activeInHierarchy_ != now) return;
        // A child that a hook has moved to another parent is left out, since this object's state
        // no longer applies to it.
        if (k->parent_ == &obj) propagate(*k, now);
    }
}

// Only relinks the lists and the scene; it runs no hook and does not refresh activation.
void ObjectRegistry::reparent(GameObject& obj, GameObject* parent) {
    auto& from = obj.parent_ ? obj.parent_->children_ : roots_;
    from.erase(std::remove(from.begin(), from.end(), &obj), from.end());
    // Has to come before parent_ changes, as the test needs the old parent. A child that becomes a
    // root keeps the name sceneName() gives now, or joins the current scene when that is empty.
    // scene_ is a pointer, so the string must outlive its use.
    if (!parent && obj.parent_) obj.scene_ = obj.sceneName().empty() ? currentScene_ : &obj.sceneName();
    obj.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&obj);
}

// ---------------------------------------------------------------- objects

GameObject* ObjectRegistry::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(engine_, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    raw->scene_ = currentScene_;
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(raw);
    if (buildDepth_ > 0) {
        raw->constructing_ = true;
        // An id and not a pointer, as the object may be destroyed before the build ends.
        constructed_.push_back(raw->id());
    } else {
        refreshActivation(*raw);
    }
    return raw;
}

// Only marks and queues: the object stays active until runDestroyPhase, and destroyPending_ keeps
// a second call from queuing it again.
void ObjectRegistry::destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    destroyQueue_.push_back(obj->id());
}

void ObjectRegistry::destroy(Component* c) {
    if (!c || c->removed_) return;
    // The owner's id goes along because the component pointer may be read only while the owner
    // still resolves. A component queued twice is dropped the second time by the removed_ test in
    // runDestroyPhase.
    componentDestroyQueue_.emplace_back(c->gameObject().id(), c);
}

void ObjectRegistry::destroyImmediate(GameObject* obj) {
    // Tests destroying_ and not destroyPending_, so an object already queued can still be
    // destroyed at once; its queued id then no longer resolves.
    if (!obj || obj->destroying_) return;
    destroyNow(*obj);
}

// Works in passes over the subtree: deactivate and disable, then onDestroy, then unlink the root
// and free. This call frees none of its objects before the last onDestroy has run.
void ObjectRegistry::destroyNow(GameObject& root) {
    // Collect the subtree first; hooks may re-parent or destroy further objects. The ids are this
    // call's region of a kept list (a hook may destroy another object at once, which takes the
    // region after it), and the walk's stack is kept too, as no hook runs during the walk: an
    // object destroyed in a match allocates nothing.
    const size_t base = destroyIds_.size();
    destroyWalk_.clear();
    destroyWalk_.push_back(&root);
    while (!destroyWalk_.empty()) {
        GameObject* o = destroyWalk_.back();
        destroyWalk_.pop_back();
        if (o->destroying_) continue;
        o->destroying_ = true;
        o->destroyPending_ = true;
        destroyIds_.push_back(o->id());
        // Pushed in reverse so that the first child is popped first: children 1 and 2 go on as 2,
        // 1 and come off as 1, 2. Parents land in destroyIds_ before their children.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) destroyWalk_.push_back(*it);
    }
    const size_t end = destroyIds_.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* o = detail::resolveObject(destroyIds_[i]);
        if (!o) continue;
        if (o->activeInHierarchy_) ++o->deactivations_;
        // Cleared before the components are disabled, so a hook cannot enable one of them again.
        o->activeInHierarchy_ = false;
        sequences_.stopAll(*o);
        for (auto& c : o->components_) disableComponent(*c);
    }
    for (size_t i = base; i < end; ++i) {
        GameObject* o = detail::resolveObject(destroyIds_[i]);
        if (!o) continue;
        for (auto& c : o->components_) {
            // Only a component that had onCreate gets onDestroy; one on an object that was never
            // active gets neither.
            if (c->created_ && !c->removed_) guard("onDestroy", *c, [&] { c->onDestroy(); });
            c->removed_ = true;
            o->forgetLookups();
        }
    }
    // Unlink the root, then free children before parents.
    if (GameObject* r = base < end ? detail::resolveObject(destroyIds_[base]) : nullptr) {
        // The parent is read only now, since a hook may have moved the root meanwhile.
        auto& from = r->parent_ ? r->parent_->children_ : roots_;
        from.erase(std::remove(from.begin(), from.end(), r), from.end());
        r->parent_ = nullptr;
        r->transform_.invalidateWorld();
    }
    // Backwards, so children go before parents: with base 2 and end 5, entries 4, 3 and 2 are
    // freed in that order.
    for (size_t i = end; i-- > base;)
        if (GameObject* o = detail::resolveObject(destroyIds_[i])) freeObject(*o);
    // Cuts off this call's region only; the ids of an outer destroyNow lie below base and stay.
    destroyIds_.resize(base);
}

// Runs no hooks. It removes the raw pointers to the object and its components from the hierarchy,
// the update lists and pendingStart_ before the memory goes.
void ObjectRegistry::freeObject(GameObject& obj) {
    for (GameObject* c : obj.children_) {
        c->parent_ = nullptr;
        c->transform_.invalidateWorld();
    }
    if (obj.parent_) {
        auto& sib = obj.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &obj), sib.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
    }
    for (auto& c : obj.components_) {
        unlist(*c);
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c.get()), pendingStart_.end());
    }
    // Looked for from the newest: what goes is mostly made late (an effect, a copy, and at
    // shutdown every object from the back), so the search rarely walks the whole list.
    auto it = std::find_if(objects_.rbegin(), objects_.rend(), [&](const auto& p) { return p.get() == &obj; });
    // The base() of a reverse iterator lies one past its element, hence the std::next. With five
    // objects and a match at index 4, it.base() is index 5 and std::next(it).base() is index 4.
    if (it != objects_.rend()) objects_.erase(std::next(it).base());  // frees the object and its components
}

void ObjectRegistry::destroyAll() {
    // A copy, because destroyNow erases from roots_ during the loop.
    std::vector<GameObject*> roots = roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        // A hook may already have destroyed this root, so the pointer is looked up before it is
        // used.
        if (std::find(roots_.begin(), roots_.end(), *it) != roots_.end()) destroyNow(**it);
    }
    while (!objects_.empty()) freeObject(*objects_.back());
}

GameObject* ObjectRegistry::findIn(GameObject& obj, std::string_view name, bool includeInactive) const {
    // An inactive object hides its whole subtree from the search.
    if (!includeInactive && !obj.activeInHierarchy_) return nullptr;
    // An object that is only queued by destroy() is still found; it drops out once destroyNow has
    // marked it.
    if (obj.destroyPending_ && obj.destroying_) return nullptr;
    if (obj.name_ == name) return &obj;
    // Depth first in child order, so a match deep below the first child wins over the second child
    // itself.
    for (GameObject* c : obj.children_)
        if (GameObject* f = findIn(*c, name, includeInactive)) return f;
    return nullptr;
}

GameObject* ObjectRegistry::find(std::string_view name, bool includeInactive) const {
    for (GameObject* r : roots_)
        if (GameObject* f = findIn(*r, name, includeInactive)) return f;
    return nullptr;
}

// ---------------------------------------------------------------- building

void ObjectRegistry::endBuild() {
    // Inner builds only count down: at depth 2 the inner call leaves 1 and returns, and the outer
    // one reaches 0 and goes on.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<ObjectId> built;
    // Swapped out because the hooks below may start builds of their own, which fill constructed_
    // again.
    built.swap(constructed_);
    // The flags are cleared for the whole batch first, because propagate skips an object under
    // construction. Activating a parent then reaches its children, and their own refresh finds
    // nothing left to change.
    for (ObjectId id : built)
        if (GameObject* o = detail::resolveObject(id)) o->constructing_ = false;
    for (ObjectId id : built)
        if (GameObject* o = detail::resolveObject(id)) refreshActivation(*o);
}

// ---------------------------------------------------------------- frame phases

void ObjectRegistry::runStartPhase() {
    // Components enabled by an onStart hook are queued again and run in the next pass; what
    // remains after the last pass waits for the next start phase.
    for (int pass = 0; pass < limits::kStartPasses && !pendingStart_.empty(); ++pass) {
        startBatch_.clear();
        startBatch_.swap(pendingStart_);
        for (Component* c : startBatch_) {
            // Cleared even when the component is skipped below, so one disabled before its start
            // can be queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledState_ || c->removed_) continue;
            c->started_ = true;
            guard("onStart", *c, [&] { c->onStart(); });
        }
    }
    startBatch_.clear();
}

void ObjectRegistry::runUpdatePhase(UpdateHook hook) {
    struct Call {
        void (Component::*fn)();
        const char* name;
    };
    static constexpr Call kCalls[kUpdateHookCount] = {{&Component::onFixedUpdate, "onFixedUpdate"},
                                                      {&Component::onUpdate, "onUpdate"},
                                                      {&Component::onLateUpdate, "onLateUpdate"}};
    // The table is indexed by the hook's number, so its order must match UpdateHook.
    const Call& call = kCalls[static_cast<int>(hook)];
    // Hooks may enable components (appended, not run in this phase) and grow the list: index it.
    std::vector<Component*>& list = updateLists_[static_cast<int>(hook)];
    // Hooks that disable components only blank entries, so positions below n stay in range.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component enabled since the last start phase is already listed but waits for its
        // onStart.
        if (!c || !c->started_ || !c->enabledState_) continue;
        guard(call.name, *c, [&] { (c->*call.fn)(); });
    }
}

void ObjectRegistry::runDestroyPhase() {
    componentDestroyBatch_.clear();
    // There is a single pass for components: one that a hook destroys from here on waits for the
    // next destroy phase.
    componentDestroyBatch_.swap(componentDestroyQueue_);
    for (auto& entry : componentDestroyBatch_) {
        Component* c = entry.second;
        // The owner is resolved first, because the component's memory goes with it.
        if (!detail::resolveObject(entry.first) || c->removed_) continue;
        disableComponent(*c);
        if (c->created_) guard("onDestroy", *c, [&] { c->onDestroy(); });
        // The component is marked and not freed, so a Ref can still read removed() through its
        // pointer.
        c->removed_ = true;
        c->owner_->forgetLookups();
    }
    componentDestroyBatch_.clear();
    // Objects that hooks destroy are taken up by further passes; any left after the last pass stay
    // queued.
    for (int pass = 0; pass < limits::kDestroyPasses && !destroyQueue_.empty(); ++pass) {
        destroyBatch_.clear();
        destroyBatch_.swap(destroyQueue_);
        for (ObjectId id : destroyBatch_)
            if (GameObject* o = detail::resolveObject(id); o && !o->destroying_) destroyNow(*o);
    }
    destroyBatch_.clear();
    compactUpdateLists();
}

// Closes gaps without changing the order and rewrites the stored slots: in a list of first, null,
// second, the second component moves from slot 2 to slot 1. It must not run inside an update loop,
// which counts on fixed positions.
void ObjectRegistry::compactUpdateLists() {
    for (int h = 0; h < kUpdateHookCount; ++h) {
        std::vector<Component*>& list = updateLists_[h];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->updateSlots_[h] = static_cast<int32_t>(w);
            ++w;
        }
        list.resize(w);
    }
}

}  // namespace engine
