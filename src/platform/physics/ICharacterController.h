#pragma once
// What a character motor asks of the component that drives it, each physics step, in this slot
// order (CharacterMotor.h has the step). Colliders are the components the motor met; they stay
// valid for the call only. IsColliderValidForCollisions is asked once per collider a step; its
// answer holds for the step.
//
// A controller must say how the character moves and what blocks it; every other hook is optional
// and does nothing unless overridden (UpdateRotation leaving the rotation as it is).

#include "platform/physics/MotorTypes.h"

namespace engine {

class Collider;

class ICharacterController {
public:
    virtual ~ICharacterController() = default;
    virtual void UpdateRotation(Quat& /*currentRotation*/, float /*deltaTime*/) {}
    virtual void UpdateVelocity(Vec3& currentVelocity, float deltaTime) = 0;
    virtual void BeforeCharacterUpdate(float /*deltaTime*/) {}
    virtual void PostGroundingUpdate(float /*deltaTime*/) {}
    virtual void AfterCharacterUpdate(float /*deltaTime*/) {}
    virtual bool IsColliderValidForCollisions(Collider& collider) = 0;
    // True when IsColliderValidForCollisions refuses every other character's capsule (the
    // capsule another motor moves): the motor then leaves those out of its traces without asking,
    // so a crowd costs its neighbours nothing. The answers stay the same.
    virtual bool PassesThroughCharacters() { return false; }
    virtual void OnGroundHit(Collider& /*hitCollider*/, const Vec3& /*hitNormal*/, const Vec3& /*hitPoint*/,
                             HitStabilityReport& /*hitStabilityReport*/) {}
    virtual void OnMovementHit(Collider& /*hitCollider*/, const Vec3& /*hitNormal*/, const Vec3& /*hitPoint*/,
                               HitStabilityReport& /*hitStabilityReport*/) {}
    virtual void ProcessHitStabilityReport(Collider& /*hitCollider*/, const Vec3& /*hitNormal*/,
                                           const Vec3& /*hitPoint*/, const Vec3& /*atCharacterPosition*/,
                                           const Quat& /*atCharacterRotation*/,
                                           HitStabilityReport& /*hitStabilityReport*/) {}
    virtual void OnDiscreteCollisionDetected(Collider& /*hitCollider*/) {}
};

}  // namespace engine
