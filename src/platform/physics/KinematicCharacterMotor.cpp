#include "platform/physics/KinematicCharacterMotor.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/CollisionWorldTrace.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// How far a character's neighbourhood reaches beyond its step, so that it serves the next steps.
constexpr float kNeighbourhoodMargin = 0.5f;
}  // namespace

void KinematicCharacterMotor::onEnable() {
    world_ = &PhysicsWorld::of(engine());
    world_->addMotor(*this);
    motor_.setColliderLookup([this](ColliderId id) { return obstacle(id); });
    // A pooled character comes back without the fall or push it left with.
    motor_.reset();
    motor_.setPosition(transform().position());
    motor_.setRotation(transform().rotation());
}

void KinematicCharacterMotor::onDisable() {
    if (world_) {
        markCharacter(self_, false);
        world_->collisionWorld().closeNeighbourhood(hood_);
        world_->removeMotor(*this);
    }
    self_ = {};  // marked again when next bound
    hood_ = {};
    world_ = nullptr;
}

Collider* KinematicCharacterMotor::capsule() const {
    for (Collider* c : gameObject().getComponents<Collider>())
        if (c->shape().kind == ShapeKind::Capsule && !c->isTrigger() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void KinematicCharacterMotor::bindCapsule() {
    // The capsule found last step serves while it can (finding it scans every component).
    Collider* c = resolve(self_);
    if (!c || &c->gameObject() != &gameObject() || c->shape().kind != ShapeKind::Capsule || c->isTrigger() ||
        !c->isActiveAndEnabled())
        c = capsule();
    if (!c) {
        markCharacter(self_, false);
        self_ = {};
        if (!warnedNoCapsule_) {
            warnedNoCapsule_ = true;
            engine().log().fault("KinematicCharacterMotor on '" + gameObject().name() + "'",
                                 "no enabled capsule collider; moving with the settings' capsule");
        }
        return;
    }
    MotorSettings s = motor_.settings();
    const Vec3 scale = glm::abs(transform().lossyScale());
    s.radius = c->shape().radius * std::max(scale.x, scale.z);
    s.height = std::max(c->shape().height * scale.y, 2.f * s.radius);
    s.capsuleCenter = c->center() * scale;
    motor_.setSettings(s);
    if (c->id() != self_) {
        // The capsule this motor moves is a character's, for the other motors' traces.
        markCharacter(self_, false);
        markCharacter(c->id(), true);
    }
    self_ = c->id();
}

void KinematicCharacterMotor::simulate(PhysicsWorld& world, float dt) {
    bindCapsule();
    motor_.setPosition(transform().position());
    const Quat facing = transform().rotation();
    motor_.setRotation(facing);
    ICharacterController* controller = motor_.controller();
    const bool passThrough = controller && controller->PassesThroughCharacters();
    CollisionWorldTrace trace(world.collisionWorld(), self_, kAllLayers, passThrough);
    simulating_ = true;
    // Every trace of the step stays near the capsule: one broadphase pass serves them all (a
    // trace reaching farther, after a sudden push, makes its own pass). The region is the
    // capsule's bounds grown by what a step can move and, along its axis, by the ground probe.
    const MotorSettings& s = motor_.settings();
    const CapsulePlacement capsule = motor_.capsuleAt(motor_.position());
    const Vec3 axis = glm::abs(capsule.rotation * kUp);
    const float halfSegment = std::max(0.5f * capsule.height - capsule.radius, 0.f);
    const float move = 4.f * s.skinWidth + 0.1f + 2.f * glm::length(motor_.velocity()) * dt;
    const Vec3 reach = axis * (halfSegment + s.groundSnapDistance) + Vec3(capsule.radius + move);
    CollisionWorld& collisions = world.collisionWorld();
    if (!hood_.valid()) hood_ = collisions.openNeighbourhood();
    collisions.beginLocal(hood_, Aabb{capsule.center - reach, capsule.center + reach}, kNeighbourhoodMargin, passThrough);
    struct Done {
        bool& flag;
        CollisionWorld& world;
        ~Done() {
            flag = false;
            world.endLocal();
        }
    } done{simulating_, world.collisionWorld()};
    stepFrom_ = transform().position();
    motor_.step(dt, trace);
    transform().setPosition(motor_.position());
    stepTo_ = motor_.position();
    // A turn, and only a turn, touches the rotations of everything below the character.
    if (motor_.rotation() != facing) transform().setRotation(motor_.rotation());
    if (Collider* c = resolve(self_)) world.syncCollider(*c);
}

Vec3 KinematicCharacterMotor::drawOffset(float fraction) const {
    if (transform().position() != stepTo_) return Vec3(0.f);
    const Vec3 step = stepTo_ - stepFrom_;
    if (glm::length(step) > kMaxDrawnStep) return Vec3(0.f);
    return -step * (1.f - std::clamp(fraction, 0.f, 1.f));
}

Vec3 KinematicCharacterMotor::drawOffsetOf(const GameObject* obj, float fraction) {
    const auto* motor = obj ? obj->getComponent<KinematicCharacterMotor>() : nullptr;
    return motor ? motor->drawOffset(fraction) : Vec3(0.f);
}

Vec3 KinematicCharacterMotor::position() const { return simulating_ ? motor_.position() : transform().position(); }

Quat KinematicCharacterMotor::rotation() const { return simulating_ ? motor_.rotation() : transform().rotation(); }

void KinematicCharacterMotor::setPosition(const Vec3& position) {
    transform().setPosition(position);
    motor_.setPosition(position);
    if (world_)
        if (Collider* c = capsule()) world_->syncCollider(*c);
}

void KinematicCharacterMotor::setRotation(const Quat& rotation) {
    transform().setRotation(rotation);
    motor_.setRotation(transform().rotation());
    if (world_)
        if (Collider* c = capsule()) world_->syncCollider(*c);
}

void KinematicCharacterMotor::setPositionAndRotation(const Vec3& position, const Quat& rotation) {
    setRotation(rotation);
    setPosition(position);
}

void KinematicCharacterMotor::markCharacter(ColliderId id, bool character) {
    if (world_) world_->collisionWorld().setCharacter(id, character);
}

Collider* KinematicCharacterMotor::resolve(ColliderId id) const { return world_ ? world_->colliderOf(id) : nullptr; }

Collider* KinematicCharacterMotor::obstacle(ColliderId id) const {
    Collider* c = resolve(id);
    if (!c) return nullptr;
    // The character's own colliders (its object and everything below it) never block it.
    const GameObject& self = gameObject();
    if (&c->gameObject() == &self || c->gameObject().isChildOf(self)) return nullptr;
    return c;
}

}  // namespace engine
