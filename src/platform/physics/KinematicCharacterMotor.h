#pragma once
// The character motor as a component: a kinematic capsule driven by an ICharacterController each
// physics step (CharacterMotor has the step's rules). Its capsule is the first enabled capsule
// Collider on the same object (radius, height and centre, scaled like the collider); that collider
// is never an obstacle to its own motor, and while bound it is marked as a character's capsule,
// which the motors whose controller passes through characters leave out of their traces.
//
// Enabling it (a character taken from its pool) starts it at rest: no velocity, no ground yet.
// Each step the motor starts from its object's transform (so a teleport by anyone is honoured),
// moves, writes the object's position and rotation and moves its collider with it at once, so the
// next motor and the trigger step see the new place.
//
// Lifetime: the controller is borrowed; the component that implements it (usually on the same
// object) must outlive the motor's use of it or clear it with setController(nullptr).

#include "platform/core/Component.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/ICharacterController.h"

namespace engine {

class Collider;
class PhysicsWorld;

class KinematicCharacterMotor : public Component {
public:
    KinematicCharacterMotor() = default;
    explicit KinematicCharacterMotor(const MotorSettings& settings) : motor_(settings) {}

    ICharacterController* controller() const { return motor_.controller(); }
    void setController(ICharacterController* controller) { motor_.setController(controller); }

    // Radius, height and centre here are used only when the object has no capsule collider.
    const MotorSettings& settings() const { return motor_.settings(); }
    void setSettings(const MotorSettings& s) { motor_.setSettings(s); }

    // Where the character stands in the step being run (after overlap recovery and ground
    // snapping, before the move), or its object's place between steps. Controllers read this,
    // not the transform, inside their callbacks: the transform is written only after the move.
    Vec3 position() const;
    Quat rotation() const;
    // Moves the object (and its collider) there at once; no interpolation carries it over.
    void setPosition(const Vec3& position);
    void setRotation(const Quat& rotation);
    void setPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 characterUp() const { return motor_.characterUp(); }
    const Vec3& velocity() const { return motor_.velocity(); }
    void setVelocity(const Vec3& v) { motor_.setVelocity(v); }
    const CharacterGroundingReport& groundingStatus() const { return motor_.grounding(); }
    const CharacterGroundingReport& lastGroundingStatus() const { return motor_.lastGrounding(); }
    // No ground probing and no snapping for `seconds` (a push lifts the character off).
    void leaveGround(float seconds = 0.1f) { motor_.leaveGround(seconds); }
    Collider* capsule() const;

    void onEnable() override;
    void onDisable() override;

    // One physics step (PhysicsWorld calls it).
    void simulate(PhysicsWorld& world, float dt);

    // For drawing only: where to draw the object, relative to where it stands, so that it moves
    // smoothly between the last two steps. `fraction` is the share of the next step already
    // elapsed (Engine::fixedStepFraction): the offset goes from the last step's start (0) to
    // none (1). No offset when the object was moved since that step (a spawn, a teleport) or the
    // step jumped farther than anyone runs.
    Vec3 drawOffset(float fraction) const;
    // The same for any object: its motor's offset, none without a motor.
    static Vec3 drawOffsetOf(const GameObject* obj, float fraction);
    static constexpr float kMaxDrawnStep = 2.f;  // metres in one step (100 m/s)

private:
    void bindCapsule();
    // The bound capsule is marked in the collision world as a character's, while it is bound.
    void markCharacter(ColliderId id, bool character);
    Collider* resolve(ColliderId id) const;
    // The collider component the motor is told of: none of the character's own.
    Collider* obstacle(ColliderId id) const;

    CharacterMotor motor_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    ColliderId self_{};
    NeighbourhoodId hood_{};  // open while enabled in a world
    bool warnedNoCapsule_ = false;
    bool simulating_ = false;
    // The last step's start and end, kept for drawing; the simulation never reads them.
    Vec3 stepFrom_{0.f};
    Vec3 stepTo_{0.f};
};

}  // namespace engine
