#pragma once
// The traces a character motor needs from whatever world it moves in. The motor never reaches a
// collision backend itself: a CollisionWorld adapter (CollisionWorldTrace) or a test stub answers.
// Every trace ignores triggers and the motor's own collider and passes through colliders for
// which `valid` is false.

#include <optional>
#include <vector>

#include "platform/physics/MotorTypes.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class MotorWorld {
public:
    virtual ~MotorWorld() = default;
    // Nearest contact of the capsule moving along the unit direction `dir` for `distance`; surfaces
    // it moves along or away from are not contacts. The normal faces the capsule.
    virtual std::optional<QueryHit> sweep(const CapsulePlacement& capsule, const Vec3& dir, float distance,
                                          const ColliderPredicate& valid) = 0;
    // Every collider the capsule at rest overlaps, with the way out.
    virtual void penetrations(const CapsulePlacement& capsule, const ColliderPredicate& valid,
                              std::vector<Penetration>& out) = 0;
    virtual std::optional<QueryHit> raycast(const Vec3& origin, const Vec3& dir, float distance,
                                            const ColliderPredicate& valid) = 0;
};

}  // namespace engine
