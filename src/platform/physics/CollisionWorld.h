#pragma once
// Collision-only world: collider records with a pose supplied by their owner, and the queries the
// game needs (sphere overlap, raycasts, shape sweeps, penetration of a capsule, a collider's own
// contacts for the trigger step). No dynamics: nothing moves unless its owner sets a new pose.
// The first cut of every query (which records may touch it) and the neighbourhoods are the
// Broadphase's (Broadphase.h, internal to the module); the shapes are tested here.
//
// Ownership: the world owns every record and its backend objects; callers hold ColliderIds.
// Every query sees the poses as last set (a setPose is visible to the very next query).
// Results that list colliders are ordered by creation serial (see serial()), never by address,
// so a seeded headless run gives the same order each time.
// Not thread-safe; main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

// Weak handle of a neighbourhood (see CollisionWorld::beginLocal).
struct NeighbourhoodId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = never valid
    bool valid() const { return generation != 0; }
};

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Lifetime of a record: from create until destroy (or the world's end).
    // An invalid shape (non-finite or non-positive size, mesh without triangles) is still
    // created but never touches anything; shapeValid() tells.
    ColliderId create(const ColliderDesc& desc, const ColliderPose& pose);
    // Stale or empty ids are ignored.
    void destroy(ColliderId id);
    bool valid(ColliderId id) const;
    int count() const { return live_; }

    // Setters on a stale id do nothing.
    void setPose(ColliderId id, const ColliderPose& pose);
    void setEnabled(ColliderId id, bool enabled);
    void setTrigger(ColliderId id, bool isTrigger);
    void setLayer(ColliderId id, int layer);
    void setCenter(ColliderId id, const Vec3& center);
    // Marks the record as a character's capsule (the one a motor moves), or no longer; a query
    // whose filter skips characters passes over it. A new record is unmarked.
    void setCharacter(ColliderId id, bool character);
    void setShape(ColliderId id, const ColliderShape& shape);

    // nullptr for a stale id. Valid until the next call that creates or destroys a record.
    const ColliderDesc* desc(ColliderId id) const;
    const ColliderPose* pose(ColliderId id) const;
    bool shapeValid(ColliderId id) const;
    // Creation order, unique within the world; the sort key of every listed result. 0 when stale.
    uint64_t serial(ColliderId id) const;
    void* user(ColliderId id) const;
    // World-space bounds of the shape (planes report a very large box). Empty box when stale.
    Aabb bounds(ColliderId id) const;

    // Every enabled collider the sphere touches.
    void overlapSphere(const Vec3& center, float radius, const QueryFilter& filter,
                       std::vector<ColliderId>& out) const;
    // Nearest hit along dir (need not be unit) within maxDistance. A ray that starts inside a
    // convex shape does not hit that shape.
    std::optional<QueryHit> raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                    const QueryFilter& filter) const;
    // Every collider the ray crosses, one hit each (its nearest), by distance then serial.
    void raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& filter,
                    std::vector<QueryHit>& out) const;
    // Nearest contact of a moving sphere or upright capsule (capsule centred at `center`, axis along
    // rotation * +y). Surfaces the shape moves along or away from are not hits, so a shape resting
    // on a floor can slide over it.
    std::optional<QueryHit> sweepSphere(const Vec3& center, float radius, const Vec3& dir, float maxDistance,
                                        const QueryFilter& filter) const;
    std::optional<QueryHit> sweepCapsule(const Vec3& center, const Quat& rotation, float radius, float height,
                                         const Vec3& dir, float maxDistance, const QueryFilter& filter) const;
    // The colliders overlapping a capsule at rest, each once with its deepest contact, by serial.
    void penetrationsCapsule(const Vec3& center, const Quat& rotation, float radius, float height,
                             const QueryFilter& filter, std::vector<Penetration>& out) const;
    // Every enabled collider touching the record's own shape (the record excluded), by serial.
    // Empty for a stale, disabled or invalid record.
    void contacts(ColliderId id, const QueryFilter& filter, std::vector<ColliderId>& out) const;

    // Enabled trigger records, by serial.
    void triggers(std::vector<ColliderId>& out) const;
    // Enabled triggers (the record excluded) whose contacts() takes the record as a candidate
    // (their shape bounds meet its broadphase bounds), by serial.
    void triggersNear(ColliderId id, std::vector<ColliderId>& out) const;
    // Whether `b` touches `a`'s shape, decided as contacts(a) decides it for b. False when
    // either is stale, disabled or invalid.
    bool touches(ColliderId a, ColliderId b) const;

    // A character's step asks several times about the same few metres, and its next step about
    // nearly the same. A neighbourhood keeps the solid records whose broadphase leaves meet its
    // region, from step to step; it gathers them again when a step's bounds leave the region, and
    // follows a leaf added, moved or removed within it in place. Between beginLocal and endLocal, a query for
    // solids whose bounds lie inside the region takes its candidates from it; any other query
    // makes its own pass. Answers are the same either way (exact ties go to the lower serial).
    // `bounds` holds every query of the step; the region reaches `margin` beyond it. A
    // neighbourhood begun with `skipCharacters` leaves the characters' capsules out and serves the
    // queries that skip them (the other way round it serves both).
    NeighbourhoodId openNeighbourhood();
    void closeNeighbourhood(NeighbourhoodId id);  // a stale or empty id is ignored
    void beginLocal(NeighbourhoodId id, const Aabb& bounds, float margin, bool skipCharacters = false);
    void endLocal();

    // The records created or changed (pose, shape, centre, trigger flag, enabled) since the last
    // call; each once. Contacts between records missing here are as they were at that call.
    void takeChanged(std::vector<ColliderId>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int live_ = 0;
};

}  // namespace engine
