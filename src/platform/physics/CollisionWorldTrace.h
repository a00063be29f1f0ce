#pragma once
// MotorWorld over a CollisionWorld, for the motor whose own collider is `self`.
// Lifetime: borrows the world; keep it no longer than the world.

#include "platform/physics/CollisionWorld.h"
#include "platform/physics/MotorWorld.h"

namespace engine {

class CollisionWorldTrace final : public MotorWorld {
public:
    CollisionWorldTrace(const CollisionWorld& world, ColliderId self, unsigned layerMask = kAllLayers)
        : world_(&world), self_(self), layerMask_(layerMask) {}

    std::optional<QueryHit> sweep(const CapsulePlacement& capsule, const Vec3& dir, float distance,
                                  const ColliderPredicate& valid) override;
    void penetrations(const CapsulePlacement& capsule, const ColliderPredicate& valid,
                      std::vector<Penetration>& out) override;
    std::optional<QueryHit> raycast(const Vec3& origin, const Vec3& dir, float distance,
                                    const ColliderPredicate& valid) override;

private:
    QueryFilter filter(const ColliderPredicate& valid) const;

    const CollisionWorld* world_;
    ColliderId self_;
    unsigned layerMask_;
};

}  // namespace engine
