#pragma once
// The physics service of one Engine: the collision world of every enabled Collider, the
// character motors, the trigger contacts, and the queries game code makes.
//
// Poses: the world watches the transform of every object with a registered collider and of its
// ancestors (Transform::setWatcher). A change of one of them (a move, a new parent, a layer)
// only notes the object; the next query or step reads the poses and layers of the colliders
// on it and below it. A query's cost so follows what moved, never the colliders standing still,
// and a teleport is still seen by the very next query.
//
// Each physics step (a Physics frame hook, after every onFixedUpdate):
//   1. the poses of what moved are read;
//   2. every enabled KinematicCharacterMotor steps, in the order they were enabled;
//   3. poses are read again, then each trigger's touching colliders are compared with the last
//      step (only pairs with a collider that changed since are tested again; the others touch
//      as they did) and every enter and exit is collected first, then delivered: onTriggerEnter /
//      onTriggerExit on every enabled component of both objects, exits before enters, pairs by
//      collider registration order. A component that is no longer active and enabled when its
//      turn comes is skipped. A collider disabled or destroyed (at any time) raises exit on the
//      other side of each contact at once and forgets it, so it enters again when it comes back.
// Two colliders on the same object never pair up.
//
// Queries read the poses of what moved first, then list colliders in registration order (a
// stable, replayable order: never by address). Colliders handed out are valid for the current
// frame.
//
// Lifetime: created on first use by PhysicsWorld::of(engine) as an engine service; it outlives
// every object of that engine. Main thread only.

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"
#include "platform/core/SnapshotStack.h"
#include "platform/core/Transform.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/TriggerPairs.h"

namespace engine {

class Collider;
class Component;
class Engine;
class KinematicCharacterMotor;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

using ColliderFilter = std::function<bool(Collider&)>;

struct PhysicsQuery {
    unsigned layerMask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::Include;
    ColliderFilter filter;   // empty = every collider
};

class PhysicsWorld final : private TransformWatcher {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics service, made (and hooked into the fixed step) on first use.
    static PhysicsWorld& of(Engine& engine);

    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, const PhysicsQuery& q = {});
    // Whether `pred` holds for any collider overlapping the sphere (asked in the order
    // overlapSphere lists them, stopping at the first yes), without a list of its own: for
    // the checks made every frame. `pred` may run queries of its own.
    template <class Pred>
    bool anyOverlap(const Vec3& center, float radius, Pred&& pred, const PhysicsQuery& q = {});
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                      const PhysicsQuery& q = {});
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance,
                                       const PhysicsQuery& q = {});
    std::optional<RaycastHit> sphereCast(const Vec3& center, float radius, const Vec3& dir, float maxDistance,
                                         const PhysicsQuery& q = {});
    // Capsule centred at `center`, upright along rotation * +y, full height `height`.
    std::optional<RaycastHit> capsuleCast(const Vec3& center, const Quat& rotation, float radius, float height,
                                          const Vec3& dir, float maxDistance, const PhysicsQuery& q = {});

    // One physics step of dt seconds (the engine's hook calls it; tests may too).
    void step(float dt);
    // Reads the pose and layer of every collider on an object that changed since the last read.
    void syncMoved();
    // Reads every registered collider's pose and layer from its object, moved or not.
    void syncPoses();
    // How many collider poses were read so far (tests and benchmarks check what a query costs).
    uint64_t poseReads() const { return poseReads_; }
    // The same for one collider (a motor that just moved its object).
    void syncCollider(const Collider& c);
    Aabb boundsOf(const Collider& c);

    // The component of a record; nullptr for a stale id.
    Collider* colliderOf(ColliderId id) const;
    CollisionWorld& collisionWorld() { return world_; }
    const std::vector<TriggerPair>& touchingPairs() const { return triggers_.pairs(); }
    size_t colliderCount() const;

    // ---- called by Collider and KinematicCharacterMotor ----
    void add(Collider& c);
    void remove(Collider& c);
    void refreshShape(Collider& c);
    void addMotor(KinematicCharacterMotor& m);
    void removeMotor(KinematicCharacterMotor& m);

private:
    struct Slot {
        Collider* collider = nullptr;
        ColliderPose pose;
        int layer = 0;
    };
    ColliderPose poseOf(const Collider& c) const;
    void syncOne(Slot& s);
    void placementChanged(GameObject& object) override;
    void watch(GameObject& object);
    void syncTree(GameObject& object);
    void unwatchAll();
    QueryFilter toFilter(const PhysicsQuery& q);
    std::optional<RaycastHit> toHit(const std::optional<QueryHit>& h) const;
    void runMotors(float dt);
    void collectTouching();
    TriggerSide sideOf(ColliderId id) const;
    void deliver(const TriggerEvent& e);
    void notify(Collider& self, Collider& other, bool enter);
    void flushTriggers();

    Engine& engine_;
    CollisionWorld world_;
    TriggerPairs triggers_;
    std::vector<Slot> slots_;                      // by record index
    // The record indices of the colliders on each object, by the object's slot index (an entry
    // is checked against the slot's collider: the object slot may have been reused).
    std::vector<std::vector<uint32_t>> onObject_;
    std::vector<KinematicCharacterMotor*> motors_;  // enable order; null = left during a step
    bool steppingMotors_ = false;
    ListenerId hook_ = 0;
    std::vector<ColliderId> scratchIds_;
    void overlapIds(const Vec3& center, float radius, const PhysicsQuery& q, std::vector<ColliderId>& out);
    std::vector<TriggerPair> scratchPairs_;
    SnapshotStack<Component*> receiverSnapshots_;  // the components a contact is delivered to
    std::vector<ColliderId> changedIds_;
    std::vector<uint64_t> changedMark_;  // by record index: the collection that saw it changed
    uint64_t collection_ = 0;
    // Whether the collider was among the changed ones of the current collection.
    bool changedNow(ColliderId id) const { return id.index < changedMark_.size() && changedMark_[id.index] == collection_; }
    uint64_t poseReads_ = 0;
    // Objects whose transform names this world as watcher (some may be gone by now).
    std::vector<ObjectId> watched_;
    size_t watchedCompactAt_ = 64;
    // Objects noted as changed since the last read, and by object slot the generation noted.
    std::vector<ObjectId> moved_;
    std::vector<ObjectId> draining_;
    std::vector<uint32_t> movedGeneration_;
};

template <class Pred>
bool PhysicsWorld::anyOverlap(const Vec3& center, float radius, Pred&& pred, const PhysicsQuery& q) {
    // The kept list is taken for this call, so a query inside `pred` cannot overwrite it (such
    // a query finds the kept list empty and grows one of its own).
    std::vector<ColliderId> ids;
    ids.swap(scratchIds_);
    overlapIds(center, radius, q, ids);
    bool found = false;
    for (ColliderId id : ids)
        if (Collider* c = colliderOf(id); c && pred(*c)) {
            found = true;
            break;
        }
    ids.swap(scratchIds_);
    return found;
}

// The current engine's physics service (Engine::current()).
PhysicsWorld& physics();

}  // namespace engine
