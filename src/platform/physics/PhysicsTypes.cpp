/*
 * Each factory starts from the struct's defaults and sets only the kind and the fields it uses, so
 * a sphere still reads height 2.
 */
#include "platform/physics/PhysicsTypes.h"

namespace engine {

ColliderShape ColliderShape::sphere(float radius) {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::capsule(float radius, float height) {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    // Radius 0.5 with height 2 leaves a straight part of 1 between the caps.
    s.radius = radius;
    s.height = height;
    return s;
}

ColliderShape ColliderShape::box(const Vec3& halfExtents) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    return s;
}

ColliderShape ColliderShape::plane() {
    ColliderShape s;
    s.kind = ShapeKind::Plane;
    return s;
}

ColliderShape ColliderShape::triangles(std::shared_ptr<const TriangleMesh> mesh) {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    // Copies of the shape share these triangles through the pointer.
    s.mesh = std::move(mesh);
    return s;
}

}  // namespace engine
