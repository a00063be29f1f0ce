#include "platform/physics/CollisionWorldTrace.h"

namespace engine {

QueryFilter CollisionWorldTrace::filter(const ColliderPredicate& valid) const {
    QueryFilter f;
    f.layerMask = layerMask_;
    f.triggers = TriggerQuery::Ignore;
    f.ignore = self_;
    f.accept = valid;
    return f;
}

std::optional<QueryHit> CollisionWorldTrace::sweep(const CapsulePlacement& c, const Vec3& dir, float distance,
                                                   const ColliderPredicate& valid) {
    return world_->sweepCapsule(c.center, c.rotation, c.radius, c.height, dir, distance, filter(valid));
}

void CollisionWorldTrace::penetrations(const CapsulePlacement& c, const ColliderPredicate& valid,
                                       std::vector<Penetration>& out) {
    world_->penetrationsCapsule(c.center, c.rotation, c.radius, c.height, filter(valid), out);
}

std::optional<QueryHit> CollisionWorldTrace::raycast(const Vec3& origin, const Vec3& dir, float distance,
                                                     const ColliderPredicate& valid) {
    return world_->raycast(origin, dir, distance, filter(valid));
}

}  // namespace engine
