#pragma once
// MotorWorld over a CollisionWorld, for the motor whose own collider is `self`. With
// `skipCharacters` the traces pass over the characters' capsules without offering them to
// `valid` (for a controller that refuses them all); debug builds trace again without skipping
// and check that the answer is the same.
// Lifetime: borrows the world; keep it no longer than the world.

#include "platform/physics/CollisionWorld.h"
#include "platform/physics/MotorWorld.h"

namespace engine {

class CollisionWorldTrace final : public MotorWorld {
public:
    CollisionWorldTrace(const CollisionWorld& world, ColliderId self, unsigned layerMask = kAllLayers,
                        bool skipCharacters = false)
        : world_(&world), self_(self), layerMask_(layerMask), skipCharacters_(skipCharacters) {}

    std::optional<QueryHit> sweep(const CapsulePlacement& capsule, const Vec3& dir, float distance,
                                  const ColliderPredicate& valid) override;
    void penetrations(const CapsulePlacement& capsule, const ColliderPredicate& valid,
                      std::vector<Penetration>& out) override;
    std::optional<QueryHit> raycast(const Vec3& origin, const Vec3& dir, float distance,
                                    const ColliderPredicate& valid) override;

private:
    QueryFilter filter(const ColliderPredicate& valid, bool skipCharacters) const;

    const CollisionWorld* world_;
    ColliderId self_;
    unsigned layerMask_;
    bool skipCharacters_;
};

}  // namespace engine
