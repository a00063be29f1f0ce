#pragma once
// The physics service of one Engine: the collision world of every enabled Collider, the
// character motors, the trigger contacts, and the queries game code makes.
//
// Each physics step (a Physics frame hook, after every onFixedUpdate):
//   1. collider poses are read from their objects;
//   2. every enabled KinematicCharacterMotor steps, in the order they were enabled;
//   3. poses are read again, then each trigger's touching colliders are compared with the last
//      step and every enter and exit is collected first, then delivered: onTriggerEnter /
//      onTriggerExit on every enabled component of both objects, exits before enters, pairs by
//      collider registration order. A component that is no longer active and enabled when its
//      turn comes is skipped. A collider disabled or destroyed (at any time) raises exit on the
//      other side of each contact at once and forgets it, so it enters again when it comes back.
// Two colliders on the same object never pair up.
//
// Queries read poses first, then list colliders in registration order (a stable, replayable
// order: never by address). Colliders handed out are valid for the current frame.
//
// Lifetime: created on first use by PhysicsWorld::of(engine) as an engine service; it outlives
// every object of that engine. Main thread only.

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/TriggerPairs.h"

namespace engine {

class Collider;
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

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics service, made (and hooked into the fixed step) on first use.
    static PhysicsWorld& of(Engine& engine);

    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, const PhysicsQuery& q = {});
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
    // Reads every registered collider's pose and layer from its object.
    void syncPoses();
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
    std::vector<KinematicCharacterMotor*> motors_;  // enable order; null = left during a step
    bool steppingMotors_ = false;
    ListenerId hook_ = 0;
    std::vector<ColliderId> scratchIds_;
    std::vector<TriggerPair> scratchPairs_;
};

// The current engine's physics service (Engine::current()).
PhysicsWorld& physics();

}  // namespace engine
