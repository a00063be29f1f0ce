#pragma once
// Kinematic capsule character: each physics step it probes the ground, asks its controller for
// rotation and velocity, moves by collide-and-slide and follows stable ground down.
//
// The step, in order:
//   1. BeforeCharacterUpdate.
//   2. Overlap recovery: pushed out of valid colliders it overlaps (OnDiscreteCollisionDetected once
//      per collider found), bounded iterations.
//   3. Ground probe: a capsule sweep down (snap distance when it stood on stable ground last step,
//      contact distance otherwise); the hit is judged (slope limit, ledges), offered to
//      ProcessHitStabilityReport and OnGroundHit; stable ground pulls the capsule down onto it unless
//      snapping is prevented. While a leave-ground request runs, there is no probe and no ground.
//   4. PostGroundingUpdate, UpdateRotation, UpdateVelocity (a leaveGround call here drops the
//      ground at once).
//   5. Collide-and-slide of velocity * dt: sweep, stop a skin width short, project the rest (and the
//      velocity) on the hit surface, a crease of two surfaces on their common line; on stable
//      ground an unwalkable surface counts as an upright wall, so walls are never climbed. At most
//      maxMoveIterations sweeps; what is left after them is dropped.
//   6. AfterCharacterUpdate.
// The velocity kept for the next step is the one left after the projections, so landing stops the
// fall and a wall stops the push into it.
//
// The world names what the traces meet by ColliderId; the controller hears of colliders as
// components, found by the motor's collider lookup. A collider the lookup does not name never blocks
// and is never reported (KinematicCharacterMotor names none of the character's own colliders).
// Without a lookup every collider blocks and the controller hears of none.
//
// Headless: there is no render interpolation, so every position change is the pose at once.
// Lifetime: the controller is borrowed (null = the motor stands still); the lookup's captures must
// outlive the motor's steps; the world is borrowed for one step only.

#include <functional>
#include <utility>
#include <vector>

#include "platform/physics/ICharacterController.h"
#include "platform/physics/MotorWorld.h"

namespace engine {

struct MotorSettings {
    float radius = 0.5f;
    float height = 2.f;
    Vec3 capsuleCenter{0.f, 1.f, 0.f};     // capsule centre in the motor's frame (position = feet)
    float maxStableSlopeAngle = 60.f;      // degrees from up
    float skinWidth = 0.01f;               // gap kept to every surface
    int maxMoveIterations = 6;
    int maxRecoveryIterations = 4;
    float groundSnapDistance = 0.5f;       // how far stable ground is followed down
    float groundContactDistance = 0.05f;   // how close ground must be to count when airborne
    float maxStableDistanceFromLedge = 0.25f;  // how far past an edge the axis may hang and still stand
    float ledgeProbeOffset = 0.05f;        // sideways offset of the inner and outer surface probes
};

// The component behind a collider the motor met, or null for one that never blocks it.
using ColliderLookup = std::function<Collider*(ColliderId)>;

class CharacterMotor {
public:
    // The step's verdicts are kept in room made here, so that a crowded step in a match does not
    // grow it.
    explicit CharacterMotor(const MotorSettings& settings = {}) : settings_(settings) {
        verdicts_.reserve(kVerdictsReserved);
    }
    static constexpr size_t kVerdictsReserved = 32;

    const MotorSettings& settings() const { return settings_; }
    void setSettings(const MotorSettings& s) { settings_ = s; }
    ICharacterController* controller() const { return controller_; }
    void setController(ICharacterController* c) { controller_ = c; }
    void setColliderLookup(ColliderLookup lookup) { lookup_ = std::move(lookup); }

    const Vec3& position() const { return position_; }
    // Moves at once; nothing interpolates towards it.
    void setPosition(const Vec3& p) { position_ = p; }
    const Quat& rotation() const { return rotation_; }
    void setRotation(const Quat& q) { rotation_ = q; }
    const Vec3& velocity() const { return velocity_; }
    void setVelocity(const Vec3& v) { velocity_ = v; }
    Vec3 characterUp() const { return rotation_ * kUp; }
    CapsulePlacement capsuleAt(const Vec3& position) const;

    const CharacterGroundingReport& grounding() const { return grounding_; }
    const CharacterGroundingReport& lastGrounding() const { return lastGrounding_; }
    // No ground and no snapping for `seconds` from now (so a push or a jump can lift off).
    void leaveGround(float seconds = 0.1f);
    float leaveGroundTimeLeft() const { return ungroundTime_; }

    // Forgets velocity, grounding and any leave-ground request (a character coming back from a pool).
    void reset();

    // One physics step of dt seconds; a non-positive or non-finite dt does nothing.
    void step(float dt, MotorWorld& world);

private:
    bool isStableNormal(const Vec3& n) const;
    bool accepts(ColliderId id);
    bool judge(ColliderId id);
    Collider* named(ColliderId id) const { return lookup_ ? lookup_(id) : nullptr; }
    void recoverFromOverlaps(MotorWorld& world);
    void probeGround(MotorWorld& world);
    HitStabilityReport judgeGroundHit(MotorWorld& world, const QueryHit& hit);
    void moveAndSlide(MotorWorld& world, Vec3 displacement);

    MotorSettings settings_;
    ICharacterController* controller_ = nullptr;
    ColliderLookup lookup_;
    Vec3 position_{0.f};
    Quat rotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 velocity_{0.f};
    CharacterGroundingReport grounding_;
    CharacterGroundingReport lastGrounding_;
    float ungroundTime_ = 0.f;
    bool ungroundNow_ = false;
    ColliderPredicate valid_;
    std::vector<Penetration> scratch_;
    std::vector<ColliderId> reported_;
    std::vector<std::pair<ColliderId, bool>> verdicts_;  // this step's answers of accepts()
};

}  // namespace engine
