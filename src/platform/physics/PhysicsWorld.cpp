#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicCharacterMotor.h"

namespace engine {

namespace {

uint64_t tagOf(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
ObjectId untag(uint64_t tag) { return ObjectId{uint32_t(tag >> 32), uint32_t(tag & 0xFFFFFFFFu)}; }


// Names the failing hook like the engine's own fault lines do.
std::string originOf(const char* hook, const Component& c) {
    return std::string(hook) + " of " + c.typeName() + " on '" + c.gameObject().name() + "'";
}

bool samePose(const ColliderPose& a, const ColliderPose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

PhysicsWorld& physics() { return PhysicsWorld::of(Engine::current()); }

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld::~PhysicsWorld() {
    // Objects normally go first (the engine frees services last); anything left forgets us.
    unwatchAll();
    for (Slot& s : slots_)
        if (s.collider) {
            s.collider->world_ = nullptr;
            s.collider->id_ = {};
        }
    if (hook_ != 0 && Engine::hasCurrent() && &Engine::current() == &engine_) engine_.removeFrameHook(hook_);
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (PhysicsWorld* w = engine.findService<PhysicsWorld>()) return *w;
    PhysicsWorld& w = engine.addService<PhysicsWorld>(engine);
    w.hook_ = engine.addFrameHook(FramePhase::Physics, [&w] { w.step(float(w.engine_.time().fixedDeltaTime)); });
    return w;
}

// ---------------------------------------------------------------- registration

ColliderPose PhysicsWorld::poseOf(const Collider& c) const {
    const Transform& t = c.transform();
    ColliderPose p;
    p.position = t.position();
    p.rotation = t.rotation();
    p.scale = t.lossyScale();
    return p;
}

void PhysicsWorld::add(Collider& c) {
    if (c.world_) return;
    ColliderDesc d;
    d.shape = c.shape_;
    d.center = c.center_;
    d.isTrigger = c.isTrigger_;
    d.layer = c.gameObject().layer();
    d.user = &c;
    const ColliderPose pose = poseOf(c);
    const ColliderId id = world_.create(d, pose);
    if (slots_.size() <= id.index) slots_.resize(id.index + 1);
    slots_[id.index] = Slot{&c, pose, d.layer};
    const uint32_t object = c.gameObject().id().index;
    if (onObject_.size() <= object) onObject_.resize(object + 1);
    onObject_[object].push_back(id.index);
    c.id_ = id;
    c.world_ = this;
    watch(c.gameObject());
}

void PhysicsWorld::remove(Collider& c) {
    if (c.world_ != this) return;
    const ColliderId id = c.id_;
    c.id_ = {};
    c.world_ = nullptr;
    if (id.index < slots_.size()) slots_[id.index] = Slot{};
    if (const uint32_t object = c.gameObject().id().index; object < onObject_.size()) {
        auto& list = onObject_[object];
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    }
    world_.destroy(id);
    triggers_.forget(id);
    flushTriggers();
}

void PhysicsWorld::refreshShape(Collider& c) {
    if (c.world_ != this) return;
    world_.setShape(c.id_, c.shape_);
    world_.setCenter(c.id_, c.center_);
    world_.setTrigger(c.id_, c.isTrigger_);
}

void PhysicsWorld::addMotor(KinematicCharacterMotor& m) {
    if (std::find(motors_.begin(), motors_.end(), &m) == motors_.end()) motors_.push_back(&m);
}

void PhysicsWorld::removeMotor(KinematicCharacterMotor& m) {
    auto it = std::find(motors_.begin(), motors_.end(), &m);
    if (it == motors_.end()) return;
    if (steppingMotors_)
        *it = nullptr;  // the running loop compacts
    else
        motors_.erase(it);
}

Collider* PhysicsWorld::colliderOf(ColliderId id) const {
    // A slot holds its collider exactly while the collider's record lives, under the id the
    // collider keeps: the record itself (large, far from the slot) need not be read. The motors
    // ask this for every collider near them, each step.
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    Collider* c = slots_[id.index].collider;
    return c && c->id_ == id ? c : nullptr;
}

size_t PhysicsWorld::colliderCount() const { return static_cast<size_t>(world_.count()); }

// ---------------------------------------------------------------- poses

void PhysicsWorld::syncOne(Slot& s) {
    ++poseReads_;
    const ColliderPose pose = poseOf(*s.collider);
    if (!samePose(pose, s.pose)) {
        s.pose = pose;
        world_.setPose(s.collider->id_, pose);
    }
    const int layer = s.collider->gameObject().layer();
    if (layer != s.layer) {
        s.layer = layer;
        world_.setLayer(s.collider->id_, layer);
    }
}

void PhysicsWorld::syncPoses() {
    for (Slot& s : slots_)
        if (s.collider) syncOne(s);
}

void PhysicsWorld::placementChanged(GameObject& object) {
    const ObjectId id = object.id();
    if (movedGeneration_.size() <= id.index) movedGeneration_.resize(id.index + 1, 0);
    if (movedGeneration_[id.index] == id.generation) return;  // already noted
    movedGeneration_[id.index] = id.generation;
    moved_.push_back(id);
}

// Watches the object and its ancestors: a move of any of them moves the object's colliders.
// Called for each new collider and for each object noted as changed (it may have a new parent).
void PhysicsWorld::watch(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        if (o->transform().watcher() == this) continue;
        o->transform().setWatcher(this);
        watched_.push_back(o->id());
    }
    if (watched_.size() < watchedCompactAt_) return;
    // Objects come and go with every match; forget the gone ones now and then.
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                  [](ObjectId id) { return detail::resolveObject(id) == nullptr; }),
                   watched_.end());
    watchedCompactAt_ = std::max<size_t>(64, 2 * watched_.size());
}

void PhysicsWorld::unwatchAll() {
    for (ObjectId id : watched_)
        if (GameObject* o = detail::resolveObject(id); o && o->transform().watcher() == this)
            o->transform().setWatcher(nullptr);
    watched_.clear();
}

// The colliders of the object and of every watched object below it (no collider lies below an
// object that is not watched).
void PhysicsWorld::syncTree(GameObject& object) {
    if (const uint32_t index = object.id().index; index < onObject_.size())
        for (uint32_t slot : onObject_[index])
            if (Collider* c = slots_[slot].collider; c && &c->gameObject() == &object) syncOne(slots_[slot]);
    for (GameObject* child : object.children())
        if (child->transform().watcher() == this) syncTree(*child);
}

void PhysicsWorld::syncMoved() {
    while (!moved_.empty()) {
        draining_.swap(moved_);
        for (ObjectId id : draining_) {
            movedGeneration_[id.index] = 0;
            GameObject* object = detail::resolveObject(id);
            if (!object) continue;
            watch(*object);  // a new parent is watched from now on
            syncTree(*object);
        }
        draining_.clear();
    }
}

void PhysicsWorld::syncCollider(const Collider& c) {
    if (c.world_ == this && c.id_.index < slots_.size() && slots_[c.id_.index].collider == &c)
        syncOne(slots_[c.id_.index]);
}

Aabb PhysicsWorld::boundsOf(const Collider& c) {
    syncCollider(c);
    return world_.bounds(c.id_);
}

// ---------------------------------------------------------------- queries

QueryFilter PhysicsWorld::toFilter(const PhysicsQuery& q) {
    QueryFilter f;
    f.layerMask = q.layerMask;
    f.triggers = q.triggers;
    if (q.filter)
        f.accept = [this, &q](ColliderId id) {
            Collider* c = colliderOf(id);
            return c && q.filter(*c);
        };
    return f;
}

std::optional<RaycastHit> PhysicsWorld::toHit(const std::optional<QueryHit>& h) const {
    if (!h) return std::nullopt;
    Collider* c = colliderOf(h->collider);
    if (!c) return std::nullopt;
    return RaycastHit{c, h->point, h->normal, h->distance};
}

void PhysicsWorld::overlapIds(const Vec3& center, float radius, const PhysicsQuery& q, std::vector<ColliderId>& out) {
    syncMoved();
    world_.overlapSphere(center, radius, toFilter(q), out);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, const PhysicsQuery& q) {
    overlapIds(center, radius, q, scratchIds_);
    std::vector<Collider*> out;
    out.reserve(scratchIds_.size());
    for (ColliderId id : scratchIds_)
        if (Collider* c = colliderOf(id)) out.push_back(c);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                const PhysicsQuery& q) {
    syncMoved();
    return toHit(world_.raycast(origin, dir, maxDistance, toFilter(q)));
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                 const PhysicsQuery& q) {
    syncMoved();
    std::vector<QueryHit> hits;
    world_.raycastAll(origin, dir, maxDistance, toFilter(q), hits);
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const QueryHit& h : hits)
        if (auto r = toHit(h)) out.push_back(*r);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& center, float radius, const Vec3& dir,
                                                   float maxDistance, const PhysicsQuery& q) {
    syncMoved();
    return toHit(world_.sweepSphere(center, radius, dir, maxDistance, toFilter(q)));
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(const Vec3& center, const Quat& rotation, float radius,
                                                    float height, const Vec3& dir, float maxDistance,
                                                    const PhysicsQuery& q) {
    syncMoved();
    return toHit(world_.sweepCapsule(center, rotation, radius, height, dir, maxDistance, toFilter(q)));
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(float dt) {
    syncMoved();
    runMotors(dt);
    syncMoved();
    collectTouching();
    triggers_.beginStepChanged(scratchPairs_, [this](ColliderId id) { return changedNow(id); });
    flushTriggers();
}

void PhysicsWorld::runMotors(float dt) {
    steppingMotors_ = true;
    // Motors enabled during the loop wait for the next step.
    const size_t count = motors_.size();
    for (size_t i = 0; i < count; ++i) {
        KinematicCharacterMotor* m = motors_[i];
        if (!m || !m->isActiveAndEnabled()) continue;
        try {
            m->simulate(*this, dt);
        } catch (...) {
            engine_.log().fault(originOf("physics step", *m), describeCurrentException());
        }
    }
    steppingMotors_ = false;
    motors_.erase(std::remove(motors_.begin(), motors_.end(), nullptr), motors_.end());
}

TriggerSide PhysicsWorld::sideOf(ColliderId id) const {
    Collider* c = colliderOf(id);
    return TriggerSide{id, world_.serial(id), c, c ? tagOf(c->gameObject().id()) : 0};
}

// A pair of colliders that did not change since the last step touches as it did then; only the
// pairs of a changed collider are tested again: its own contacts when it is a trigger, and the
// triggers near it from their side (as a trigger's own contacts would have listed it).
void PhysicsWorld::collectTouching() {
    ++collection_;
    world_.takeChanged(changedIds_);
    for (ColliderId id : changedIds_) {
        if (changedMark_.size() <= id.index) changedMark_.resize(id.index + 1, 0);
        changedMark_[id.index] = collection_;
    }
    auto changed = [this](ColliderId id) { return changedNow(id); };
    // The pairs of unchanged colliders stay (TriggerPairs::beginStepChanged); only the changed
    // colliders' pairs are listed.
    scratchPairs_.clear();

    for (ColliderId id : changedIds_) {
        Collider* collider = colliderOf(id);
        if (!collider) continue;
        const GameObject* owner = &collider->gameObject();
        const TriggerSide self = sideOf(id);
        if (collider->isTrigger()) {
            QueryFilter f;
            f.accept = [this, owner](ColliderId other) {
                const Collider* c = colliderOf(other);
                return c && &c->gameObject() != owner;
            };
            world_.contacts(id, f, scratchIds_);
            for (ColliderId other : scratchIds_) scratchPairs_.push_back(TriggerPair::make(self, sideOf(other)));
        }
        world_.triggersNear(id, scratchIds_);
        for (ColliderId trigger : scratchIds_) {
            if (changed(trigger)) continue;  // its own contacts are listed above
            const Collider* t = colliderOf(trigger);
            if (!t || &t->gameObject() == owner || !world_.touches(trigger, id)) continue;
            scratchPairs_.push_back(TriggerPair::make(sideOf(trigger), self));
        }
    }
}

void PhysicsWorld::flushTriggers() {
    triggers_.flush([this](const TriggerEvent& e) { deliver(e); });
}

void PhysicsWorld::deliver(const TriggerEvent& e) {
    // A side whose object is already gone (freed at once by destroyImmediate, maybe by the first
    // side's own handler) cannot be named to the other: checked again before each side.
    auto resolve = [](const TriggerSide& s) -> Collider* {
        return detail::resolveObject(untag(s.tag)) ? static_cast<Collider*>(s.user) : nullptr;
    };
    const bool enter = e.kind == TriggerEventKind::Enter;
    if (Collider* a = resolve(e.pair.a); a && resolve(e.pair.b)) notify(*a, *resolve(e.pair.b), enter);
    if (Collider* b = resolve(e.pair.b); b && resolve(e.pair.a)) notify(*b, *resolve(e.pair.a), enter);
}

void PhysicsWorld::notify(Collider& self, Collider& other, bool enter) {
    GameObject& obj = self.gameObject();
    const ObjectId selfId = obj.id();
    const ObjectId otherId = other.gameObject().id();
    // Handlers may add components; the list is taken first, each receiver checked at its turn.
    // A handler may raise contacts of its own (a collider it disables), so snapshots nest.
    SnapshotStack<Component*>::Snapshot receivers(receiverSnapshots_, obj.components(),
                                                  [](const auto& c) { return c.get(); });
    for (size_t i = 0; i < receivers.size(); ++i) {
        Component* c = receivers[i];
        if (!detail::resolveObject(selfId) || !detail::resolveObject(otherId)) return;
        if (!c->isActiveAndEnabled() || !obj.activeInHierarchy()) continue;
        try {
            if (enter)
                c->onTriggerEnter(other);
            else
                c->onTriggerExit(other);
        } catch (...) {
            engine_.log().fault(originOf(enter ? "onTriggerEnter" : "onTriggerExit", *c),
                                describeCurrentException());
        }
    }
}

}  // namespace engine
