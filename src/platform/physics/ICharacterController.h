#pragma once
// What a KinematicCharacterMotor asks of the component that drives it, each physics step, in this
// slot order. Colliders are the components the motor met; they stay valid for the call only.
// IsColliderValidForCollisions is asked once per collider a step; its answer holds for the step.

#include "platform/physics/MotorTypes.h"

namespace engine {

class Collider;

class ICharacterController {
public:
    virtual ~ICharacterController() = default;
    virtual void UpdateRotation(Quat& currentRotation, float deltaTime) = 0;
    virtual void UpdateVelocity(Vec3& currentVelocity, float deltaTime) = 0;
    virtual void BeforeCharacterUpdate(float deltaTime) = 0;
    virtual void PostGroundingUpdate(float deltaTime) = 0;
    virtual void AfterCharacterUpdate(float deltaTime) = 0;
    virtual bool IsColliderValidForCollisions(Collider& collider) = 0;
    virtual void OnGroundHit(Collider& hitCollider, const Vec3& hitNormal, const Vec3& hitPoint,
                             HitStabilityReport& hitStabilityReport) = 0;
    virtual void OnMovementHit(Collider& hitCollider, const Vec3& hitNormal, const Vec3& hitPoint,
                               HitStabilityReport& hitStabilityReport) = 0;
    virtual void ProcessHitStabilityReport(Collider& hitCollider, const Vec3& hitNormal, const Vec3& hitPoint,
                                           const Vec3& atCharacterPosition, const Quat& atCharacterRotation,
                                           HitStabilityReport& hitStabilityReport) = 0;
    virtual void OnDiscreteCollisionDetected(Collider& hitCollider) = 0;
};

}  // namespace engine
