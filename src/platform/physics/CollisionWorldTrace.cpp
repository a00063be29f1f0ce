/*
 * Forwards a motor's sweeps, overlap tests and raycasts to the borrowed collision world, building
 * a fresh filter for each call. When characters are skipped, debug builds run the same query again
 * with them offered to the predicate and assert that both answers match. The predicate may
 * therefore run more often in debug, and must answer the same both times.
 */
#include "platform/physics/CollisionWorldTrace.h"

#include <cassert>

namespace engine {

namespace {

#ifndef NDEBUG
// Two misses match, and a hit never matches a miss. Two hits must agree exactly, with no tolerance
// on the floats.
bool same(const std::optional<QueryHit>& a, const std::optional<QueryHit>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->collider == b->collider && a->point == b->point && a->normal == b->normal &&
                  a->distance == b->distance);
}

// Compares index by index, so order counts; this relies on the world listing penetrations by
// serial.
bool same(const std::vector<Penetration>& a, const std::vector<Penetration>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].collider == b[i].collider && a[i].normal == b[i].normal && a[i].depth == b[i].depth)) return false;
    return true;
}
#endif

}  // namespace

// The flag is a parameter rather than read from skipCharacters_ so that the debug checks can pass
// false while the member is true.
QueryFilter CollisionWorldTrace::filter(const ColliderPredicate& valid, bool skipCharacters) const {
    QueryFilter f;
    f.layerMask = layerMask_;
    f.triggers = TriggerQuery::Ignore;
    f.ignore = self_;
    f.accept = valid;
    f.skipCharacters = skipCharacters;
    return f;
}

std::optional<QueryHit> CollisionWorldTrace::sweep(const CapsulePlacement& c, const Vec3& dir, float distance,
                                                   const ColliderPredicate& valid) {
    std::optional<QueryHit> hit =
        world_->sweepCapsule(c.center, c.rotation, c.radius, c.height, dir, distance, filter(valid, skipCharacters_));
    // Skipping the characters must not change the answer: `valid` refuses every one of them.
    assert(!skipCharacters_ ||
           same(hit, world_->sweepCapsule(c.center, c.rotation, c.radius, c.height, dir, distance, filter(valid, false))));
    return hit;
}

void CollisionWorldTrace::penetrations(const CapsulePlacement& c, const ColliderPredicate& valid,
                                       std::vector<Penetration>& out) {
    world_->penetrationsCapsule(c.center, c.rotation, c.radius, c.height, filter(valid, skipCharacters_), out);
#ifndef NDEBUG
    if (skipCharacters_) {
        // The second pass fills its own list, leaving the caller's result untouched.
        std::vector<Penetration> all;
        world_->penetrationsCapsule(c.center, c.rotation, c.radius, c.height, filter(valid, false), all);
        assert(same(out, all) && "a character the controller takes was skipped");
    }
#endif
}

std::optional<QueryHit> CollisionWorldTrace::raycast(const Vec3& origin, const Vec3& dir, float distance,
                                                     const ColliderPredicate& valid) {
    std::optional<QueryHit> hit = world_->raycast(origin, dir, distance, filter(valid, skipCharacters_));
    assert(!skipCharacters_ || same(hit, world_->raycast(origin, dir, distance, filter(valid, false))));
    return hit;
}

}  // namespace engine
