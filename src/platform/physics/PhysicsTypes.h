#pragma once
// Value types shared by the collision world, the trigger bookkeeping and the character motor.
// None of them mentions the collision backend: game code sees only these.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace engine {

// Weak handle of one collider record in a CollisionWorld: a slot index plus a generation.
// A destroyed collider's id reads as stale forever (the generation moves on).
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = never valid

    bool valid() const { return generation != 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

enum class ShapeKind : uint8_t { Sphere, Capsule, Box, Plane, Mesh };

// Triangles of a static map. Shared, immutable once handed to a collider.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// Shape in the collider's own frame, before the owner's scale.
//  Sphere:  radius.
//  Capsule: upright along local +y; height is the full height, caps included (never below 2 r).
//  Box:     halfExtents.
//  Plane:   infinite, through the centre, normal local +y.
//  Mesh:    triangles in local coordinates (static geometry; a mesh never touches another mesh or a plane).
struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    float radius = 0.5f;
    float height = 2.f;
    Vec3 halfExtents{0.5f};
    std::shared_ptr<const TriangleMesh> mesh;

    static ColliderShape sphere(float radius);
    static ColliderShape capsule(float radius, float height);
    static ColliderShape box(const Vec3& halfExtents);
    static ColliderShape plane();
    static ColliderShape triangles(std::shared_ptr<const TriangleMesh> mesh);
};

struct ColliderDesc {
    ColliderShape shape;
    Vec3 center{0.f};       // offset in the owner's frame (scaled with it)
    bool isTrigger = false;
    bool enabled = true;
    int layer = layers::Default;
    void* user = nullptr;   // the owner's back pointer; never dereferenced by the world
};

// World placement of the owner. The collider sits at position + rotation * (scale * center).
struct ColliderPose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
};

enum class TriggerQuery : uint8_t { Include, Ignore };

// Extra test on a candidate collider; false drops it.
using ColliderPredicate = std::function<bool(ColliderId)>;

struct QueryFilter {
    unsigned layerMask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::Include;
    ColliderId ignore{};          // typically the querying object's own collider
    ColliderPredicate accept;     // empty = accept all
    // Pass over the colliders marked as characters' capsules (CollisionWorld::setCharacter)
    // without offering them to `accept`.
    bool skipCharacters = false;
};

// A ray or sweep contact. The normal faces the query (away from the hit surface);
// distance is along the query direction.
struct QueryHit {
    ColliderId collider;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

// One collider the query shape overlaps: moving the shape by normal * depth separates them.
struct Penetration {
    ColliderId collider;
    Vec3 normal{0.f};
    float depth = 0.f;
};

struct Aabb {
    Vec3 min{0.f};
    Vec3 max{0.f};
};

}  // namespace engine
