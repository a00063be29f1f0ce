/*
 * Builds an indexed triangle list and a separate list of obstacle boxes. The triangle builders and
 * append() note the vertex count first, add their vertices, then write indices offset by that
 * count, so pieces can be added in any order without disturbing earlier ones. wellFormed() is the
 * check to run on the finished arrays, as the builders take their input unchecked.
 */
#include "platform/nav/NavGeometry.h"

#include <cmath>

namespace engine {

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::addFloor(float minX, float minZ, float maxX, float maxZ, float y) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({minX, y, minZ});
    vertices.push_back({minX, y, maxZ});
    vertices.push_back({maxX, y, maxZ});
    vertices.push_back({maxX, y, minZ});
    // Wound so that the normal points up (+y) for the rasteriser's slope test.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void NavGeometry::addSolidBox(const Vec3& min, const Vec3& max) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101: max x, min y, max z.
        vertices.push_back({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face as two triangles, normals outward.
    static constexpr uint32_t kFaces[12][3] = {
        {2, 6, 7}, {2, 7, 3},  // top (+y)
        {0, 1, 5}, {0, 5, 4},  // bottom (-y)
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
    };
    for (const auto& f : kFaces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
}

void NavGeometry::addObstacle(const Vec3& min, const Vec3& max) {
    // Sorted per axis, so any two opposite corners will do: (3, 0, 1) and (1, 2, 0) are stored as
    // (1, 0, 0) and (3, 2, 1).
    obstacles.push_back({glm::min(min, max), glm::max(min, max)});
}

void NavGeometry::append(const NavGeometry& other) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // With 4 vertices here before the call, the other's index 2 becomes 6; obstacles carry no
    // indices and are copied as they are.
    for (uint32_t i : other.indices) indices.push_back(base + i);
    obstacles.insert(obstacles.end(), other.obstacles.begin(), other.obstacles.end());
}

// Empty arrays pass; a single index at or past the vertex count, or one NaN or infinite
// coordinate, fails the whole geometry.
bool NavGeometry::wellFormed() const {
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices) {
        if (i >= vertices.size()) return false;
    }
    for (const Vec3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    }
    for (const NavBox& b : obstacles) {
        for (int k = 0; k < 3; ++k) {
            if (!std::isfinite(b.min[k]) || !std::isfinite(b.max[k])) return false;
        }
    }
    return true;
}

}  // namespace engine
