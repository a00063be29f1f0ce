#pragma once
// How the static colliders of a map become a NavGeometry. The collision world walks its
// colliders on the "StaticObjects" layer that are not triggers and hands each one here as
// a NavColliderShape in world space; the navigation layer needs nothing else of it.
// Spheres and capsules stand in as their bounding boxes: on a flat arena a round post
// blocks the same cells either way, and the walkable radius keeps characters clear.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavGeometry.h"

namespace engine {

struct NavColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Mat4 localToWorld{1.f};   // the collider object's transform (scale included)
    Vec3 center{0.f};         // in the collider's local space
    Vec3 size{1.f};           // Box: full edge lengths
    float radius = 0.5f;      // Sphere, Capsule
    float height = 2.f;       // Capsule: end to end, caps included
    int axis = 1;             // Capsule: 0 x, 1 y, 2 z
    const std::vector<Vec3>* meshVertices = nullptr;    // Mesh, local space
    const std::vector<uint32_t>* meshIndices = nullptr; // Mesh, three per triangle
};

// Appends the shape's surface as triangles. A mesh with a bad index is skipped whole.
void appendColliderShape(NavGeometry& out, const NavColliderShape& shape);

}  // namespace engine
