/*
 * Builds the vertex and index lists of the six unit-size primitives on the CPU, with no graphics
 * calls. buildPrimitiveMesh picks a builder through build, then passes the mesh to orientOutward,
 * which settles the winding from the vertex normals. The builders therefore only have to list
 * corners that form the right triangles, in either direction. Vertices that share a position but
 * differ in normal or tag are kept separate.
 */
#include "platform/window/PrimitiveMesh.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSlices = 12;  // around the y axis
// Must stay even: sphere() takes row kStacks / 2 as the equator, which is where the capsule is
// split.
constexpr int kStacks = 8;   // pole to pole
constexpr int kRingSegments = 64;

// The number the next pushed vertex will get, so it has to be read before pushing. Indices are
// 16-bit; the largest meshes here, capsule and ring, have 130 vertices each.
uint16_t index(const PrimitiveMesh& m) { return static_cast<uint16_t>(m.vertices.size()); }

// Corners go round the perimeter, in either direction; the split runs along the a-c diagonal.
void quad(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

PrimitiveMesh box() {
    PrimitiveMesh m;
    struct Face {
        Vec3 n, u, v;
    };
    // In each row u x v = n, so the corner order below is already counter-clockwise seen from
    // outside.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        uint16_t base = index(m);
        const Vec3 c = f.n * 0.5f;
        // Four vertices per face, 24 in all, keep the normals flat. For the +x face, k = (-1, -1)
        // gives (0.5, -0.5, 0.5).
        for (Vec2 k : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
            m.vertices.push_back({c + 0.5f * (k.x * f.u + k.y * f.v), f.n, 0.f});
        quad(m, base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3));
    }
    return m;
}

// Latitude rows from the north pole (row 0) to the south pole. For the capsule the equator row
// is doubled: the copy above carries tag +1, the one below -1, and the band between them is the
// straight part.
PrimitiveMesh sphere(bool capsule) {
    PrimitiveMesh m;
    std::vector<std::pair<float, float>> rows;  // (polar angle, tag)
    for (int i = 0; i <= kStacks; ++i) {
        float theta = kPi * static_cast<float>(i) / kStacks;
        if (!capsule) {
            rows.emplace_back(theta, 0.f);
        } else if (i == kStacks / 2) {
            // Upper copy first: the rows run downwards, so the band joins tag +1 to tag -1. The
            // two rows coincide until the tags move them apart.
            rows.emplace_back(theta, 1.f);
            rows.emplace_back(theta, -1.f);
        } else {
            rows.emplace_back(theta, i < kStacks / 2 ? 1.f : -1.f);
        }
    }
    for (auto [theta, tag] : rows)
        for (int j = 0; j <= kSlices; ++j) {
            // Column kSlices repeats column 0 after a full turn, so the quads need no wrap-around;
            // each row holds 13 vertices.
            float phi = 2.f * kPi * static_cast<float>(j) / kSlices;
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.vertices.push_back({n * 0.5f, n, tag});
        }
    const int stride = kSlices + 1;
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int j = 0; j < kSlices; ++j) {
            auto at = [&](size_t row, int col) { return static_cast<uint16_t>(row * stride + static_cast<size_t>(col)); };
            // In the first and last bands one edge of the quad shrinks to the pole, leaving one of
            // its two triangles without area.
            quad(m, at(r, j), at(r, j + 1), at(r + 1, j + 1), at(r + 1, j));
        }
    return m;
}

PrimitiveMesh cylinder() {
    PrimitiveMesh m;
    for (int j = 0; j <= kSlices; ++j) {
        float phi = 2.f * kPi * static_cast<float>(j) / kSlices;
        Vec3 n{std::cos(phi), 0.f, std::sin(phi)};
        m.vertices.push_back({n * 0.5f + Vec3(0, 0.5f, 0), n, 0.f});
        m.vertices.push_back({n * 0.5f - Vec3(0, 0.5f, 0), n, 0.f});
    }
    for (int j = 0; j < kSlices; ++j) {
        auto top = [](int col) { return static_cast<uint16_t>(col * 2); };
        auto bottom = [](int col) { return static_cast<uint16_t>(col * 2 + 1); };
        quad(m, top(j), top(j + 1), bottom(j + 1), bottom(j));
    }
    // Taken after the side and before the caps: 12 quads give 72. orientOutward swaps only within
    // a triangle, so this prefix stays valid.
    m.openIndexCount = static_cast<int>(m.indices.size());
    for (float side : {1.f, -1.f}) {
        uint16_t centre = index(m);
        Vec3 n{0.f, side, 0.f};
        m.vertices.push_back({n * 0.5f, n, 0.f});
        for (int j = 0; j <= kSlices; ++j) {
            float phi = 2.f * kPi * static_cast<float>(j) / kSlices;
            // The rim is repeated with the cap's normal, since the side's vertices point outwards.
            m.vertices.push_back({Vec3(std::cos(phi) * 0.5f, side * 0.5f, std::sin(phi) * 0.5f), n, 0.f});
        }
        for (int j = 0; j < kSlices; ++j) {
            auto a = static_cast<uint16_t>(centre + 1 + j);
            auto b = static_cast<uint16_t>(centre + 2 + j);
            // Both caps use the same order, so the top one comes out facing down and is turned by
            // orientOutward.
            m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
    return m;
}

PrimitiveMesh ring() {
    PrimitiveMesh m;
    const Vec3 up{0.f, 1.f, 0.f};
    for (int j = 0; j <= kRingSegments; ++j) {
        float phi = 2.f * kPi * static_cast<float>(j) / kRingSegments;
        Vec3 p{std::cos(phi) * 0.5f, 0.f, std::sin(phi) * 0.5f};
        m.vertices.push_back({p, up, 0.f});
        // Same position as the outer vertex; only the tag lets the band gain width.
        m.vertices.push_back({p, up, 1.f});
    }
    for (int j = 0; j < kRingSegments; ++j) {
        auto outer = [](int col) { return static_cast<uint16_t>(col * 2); };
        auto inner = [](int col) { return static_cast<uint16_t>(col * 2 + 1); };
        quad(m, outer(j), inner(j), inner(j + 1), outer(j + 1));
    }
    return m;
}

PrimitiveMesh plane() {
    PrimitiveMesh m;
    const Vec3 up{0.f, 1.f, 0.f};
    for (Vec2 k : {Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, -0.5f)})
        m.vertices.push_back({Vec3(k.x, 0.f, k.y), up, 0.f});
    quad(m, 0, 1, 2, 3);
    return m;
}

// Where a vertex lands on a typical shape of the primitive: the capsule's straight part and the
// ring's band have no area at unit size, so their winding is judged on a stretched copy.
Vec3 typicalPosition(RenderPrimitive primitive, const MeshVertex& v) {
    // The equator rows part to y = 0.5 and -0.5, while each cap moves as a whole.
    if (primitive == RenderPrimitive::Capsule) return v.position + Vec3(0.f, 0.5f * v.tag, 0.f);
    if (primitive == RenderPrimitive::Ring && v.tag > 0.5f) return v.position * 0.5f;
    return v.position;
}

// Every triangle turned counter-clockwise about its vertices' normal, whatever order the
// builders above listed it in; triangles without area (at the poles) stay as they are.
void orientOutward(RenderPrimitive primitive, PrimitiveMesh& m) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const Vec3 pa = typicalPosition(primitive, a);
        const Vec3 face = glm::cross(typicalPosition(primitive, b) - pa, typicalPosition(primitive, c) - pa);
        // Summing the three normals gives the outward side on curved surfaces too. The strict
        // comparison leaves a zero result alone.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.f) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

PrimitiveMesh build(RenderPrimitive primitive) {
    switch (primitive) {
        case RenderPrimitive::Box: return box();
        case RenderPrimitive::Sphere: return sphere(false);
        case RenderPrimitive::Capsule: return sphere(true);
        case RenderPrimitive::Cylinder: return cylinder();
        case RenderPrimitive::Ring: return ring();
        case RenderPrimitive::Plane: return plane();
    }
    // Reached only by a value that matches no case, which gets a box.
    return box();
}

}  // namespace

PrimitiveMesh buildPrimitiveMesh(RenderPrimitive primitive) {
    PrimitiveMesh m = build(primitive);
    orientOutward(primitive, m);
    return m;
}

}  // namespace engine
