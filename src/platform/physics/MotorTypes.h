#pragma once
// What the character motor tells its controller about the surfaces it touches.

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

// How the motor judged one contact; the controller may change it in ProcessHitStabilityReport.
struct HitStabilityReport {
    bool isStable = false;        // walkable: within the slope limit (or a ledge the character still stands on)
    bool ledgeDetected = false;   // the surfaces on the two sides of the contact differ in walkability
    Vec3 innerNormal{0.f};        // the surface on the far side of the contact, away from the character's axis
    Vec3 outerNormal{0.f};        // the surface on the character's side of the contact (what it hangs over)
};

// Result of the ground probe of one physics step.
struct CharacterGroundingReport {
    bool foundAnyGround = false;
    bool isStableOnGround = false;
    // Stable, but hanging over a ledge whose other side is not walkable: the motor did not pull the
    // character down onto the edge, so it can walk off it.
    bool snappingPrevented = false;
    Vec3 groundNormal{0.f};
    Vec3 innerGroundNormal{0.f};
    Vec3 outerGroundNormal{0.f};
    Vec3 groundPoint{0.f};
    ColliderId groundCollider{};
};

// An upright capsule placed in the world (centre of the capsule, axis along rotation * +y).
struct CapsulePlacement {
    Vec3 center{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float radius = 0.5f;
    float height = 2.f;
};

}  // namespace engine
