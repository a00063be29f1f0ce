#pragma once
// The input of a navigation rescan: the walkable and blocking surfaces of the map as
// one triangle soup, plus axis-aligned obstacle boxes. The map's static colliders are
// flattened into this form (see collectStaticNavGeometry in NavCollect.h), so the
// navigation layer never sees the collision world itself.
// Lifetime: plain value; a rescan copies what it needs and keeps no reference.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// An axis-aligned box in world space. Rasterised as solid, and additionally cut out of
// the walkable area, so a thin or open-topped obstacle still blocks paths.
struct NavBox {
    Vec3 min{0.f};
    Vec3 max{0.f};
};

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from above
    std::vector<NavBox> obstacles;

    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // A horizontal rectangle at height y, facing up.
    void addFloor(float minX, float minZ, float maxX, float maxZ, float y);
    // A closed box as twelve outward-facing triangles (for static box colliders).
    void addSolidBox(const Vec3& min, const Vec3& max);
    void addObstacle(const Vec3& min, const Vec3& max);
    // Appends another soup, re-basing its indices.
    void append(const NavGeometry& other);

    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    // Every index in range, whole triangles, no NaN vertex.
    bool wellFormed() const;
};

}  // namespace engine
