#pragma once
// The motor's view of its controller: the ten callbacks in slot order, with colliders named by
// their ColliderId. Game code implements ICharacterController instead (colliders as components);
// KinematicCharacterMotor translates between the two.

#include "platform/physics/MotorTypes.h"

namespace engine {

class MotorController {
public:
    virtual ~MotorController() = default;
    virtual void UpdateRotation(Quat& currentRotation, float deltaTime) = 0;
    virtual void UpdateVelocity(Vec3& currentVelocity, float deltaTime) = 0;
    virtual void BeforeCharacterUpdate(float deltaTime) = 0;
    virtual void PostGroundingUpdate(float deltaTime) = 0;
    virtual void AfterCharacterUpdate(float deltaTime) = 0;
    virtual bool IsColliderValidForCollisions(ColliderId collider) = 0;
    virtual void OnGroundHit(ColliderId collider, const Vec3& hitNormal, const Vec3& hitPoint,
                             HitStabilityReport& report) = 0;
    virtual void OnMovementHit(ColliderId collider, const Vec3& hitNormal, const Vec3& hitPoint,
                               HitStabilityReport& report) = 0;
    virtual void ProcessHitStabilityReport(ColliderId collider, const Vec3& hitNormal, const Vec3& hitPoint,
                                           const Vec3& atCharacterPosition, const Quat& atCharacterRotation,
                                           HitStabilityReport& report) = 0;
    virtual void OnDiscreteCollisionDetected(ColliderId collider) = 0;
};

}  // namespace engine
