/*
 * Turns one collider into world-space triangles appended to a NavGeometry. appendColliderShape()
 * reduces boxes, spheres and capsules to a centre and half sizes for appendBox(), while a mesh
 * brings its own triangles. Both paths append transformed vertices, then let appendIndices()
 * offset the indices and settle the winding.
 */
#include "platform/nav/NavCollect.h"

#include <algorithm>

namespace engine {

namespace {

// A mirroring transform turns the winding inside out; swap it back so tops stay walkable.
void appendIndices(NavGeometry& out, const std::vector<uint32_t>& idx, uint32_t base, const Mat4& m) {
    // A scale of (-1, 1, 1) has determinant -1, so triangle 0, 1, 2 is written as 0, 2, 1.
    const bool flip = glm::determinant(glm::mat3(m)) < 0.f;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        out.indices.push_back(base + idx[t]);
        out.indices.push_back(base + idx[flip ? t + 2 : t + 1]);
        out.indices.push_back(base + idx[flip ? t + 1 : t + 2]);
    }
}

// A local-space box (centre, half sizes) as twelve triangles under a transform.
void appendBox(NavGeometry& out, const Mat4& m, const Vec3& c, const Vec3& h) {
    NavGeometry box;
    box.addSolidBox(c - h, c + h);
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (const Vec3& v : box.vertices) out.vertices.push_back(Vec3(m * Vec4(v, 1.f)));
    appendIndices(out, box.indices, base, m);
}

}  // namespace

void appendColliderShape(NavGeometry& out, const NavColliderShape& s) {
    switch (s.kind) {
        case NavColliderShape::Kind::Box:
            // A negative size would swap two box sides and reverse the winding, which the
            // determinant of the transform cannot show.
            appendBox(out, s.localToWorld, s.center, glm::abs(s.size) * 0.5f);
            return;
        case NavColliderShape::Kind::Sphere:
            appendBox(out, s.localToWorld, s.center, Vec3(std::abs(s.radius)));
            return;
        case NavColliderShape::Kind::Capsule: {
            Vec3 h(std::abs(s.radius));
            const int axis = std::clamp(s.axis, 0, 2);
            // Never less than the radius: with radius 0.5, height 2 gives 1, but height 0.6 gives
            // 0.5, a cube.
            h[axis] = std::max(std::abs(s.height) * 0.5f, std::abs(s.radius));
            appendBox(out, s.localToWorld, s.center, h);
            return;
        }
        case NavColliderShape::Kind::Mesh: {
            if (!s.meshVertices || !s.meshIndices || s.meshIndices->size() % 3 != 0) return;
            const auto n = s.meshVertices->size();
            // Checked before anything is appended, so a rejected mesh leaves the output unchanged.
            if (std::any_of(s.meshIndices->begin(), s.meshIndices->end(), [n](uint32_t i) { return i >= n; })) return;
            const auto base = static_cast<uint32_t>(out.vertices.size());
            for (const Vec3& v : *s.meshVertices) out.vertices.push_back(Vec3(s.localToWorld * Vec4(v, 1.f)));
            appendIndices(out, *s.meshIndices, base, s.localToWorld);
            return;
        }
    }
}

}  // namespace engine
