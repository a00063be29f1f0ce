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
    c.id_ = id;
    c.world_ = this;
}

void PhysicsWorld::remove(Collider& c) {
    if (c.world_ != this) return;
    const ColliderId id = c.id_;
    c.id_ = {};
    c.world_ = nullptr;
    if (id.index < slots_.size()) slots_[id.index] = Slot{};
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
    if (!world_.valid(id) || id.index >= slots_.size()) return nullptr;
    return slots_[id.index].collider;
}

size_t PhysicsWorld::colliderCount() const { return static_cast<size_t>(world_.count()); }

// ---------------------------------------------------------------- poses

void PhysicsWorld::syncOne(Slot& s) {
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

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, const PhysicsQuery& q) {
    syncPoses();
    world_.overlapSphere(center, radius, toFilter(q), scratchIds_);
    std::vector<Collider*> out;
    out.reserve(scratchIds_.size());
    for (ColliderId id : scratchIds_)
        if (Collider* c = colliderOf(id)) out.push_back(c);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                const PhysicsQuery& q) {
    syncPoses();
    return toHit(world_.raycast(origin, dir, maxDistance, toFilter(q)));
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                 const PhysicsQuery& q) {
    syncPoses();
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
    syncPoses();
    return toHit(world_.sweepSphere(center, radius, dir, maxDistance, toFilter(q)));
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(const Vec3& center, const Quat& rotation, float radius,
                                                    float height, const Vec3& dir, float maxDistance,
                                                    const PhysicsQuery& q) {
    syncPoses();
    return toHit(world_.sweepCapsule(center, rotation, radius, height, dir, maxDistance, toFilter(q)));
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(float dt) {
    syncPoses();
    runMotors(dt);
    syncPoses();
    collectTouching();
    triggers_.beginStep(scratchPairs_);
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

void PhysicsWorld::collectTouching() {
    scratchPairs_.clear();
    std::vector<ColliderId> triggerIds;
    world_.triggers(triggerIds);
    for (ColliderId t : triggerIds) {
        Collider* trigger = colliderOf(t);
        if (!trigger) continue;
        const GameObject* owner = &trigger->gameObject();
        QueryFilter f;
        f.accept = [this, owner](ColliderId id) {
            const Collider* c = colliderOf(id);
            return c && &c->gameObject() != owner;
        };
        world_.contacts(t, f, scratchIds_);
        const TriggerSide self = sideOf(t);
        for (ColliderId other : scratchIds_) scratchPairs_.push_back(TriggerPair::make(self, sideOf(other)));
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
    std::vector<Component*> receivers;
    receivers.reserve(obj.components().size());
    for (const auto& c : obj.components()) receivers.push_back(c.get());
    for (Component* c : receivers) {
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
