#pragma once
// Exact sweep of a sphere or a capsule against a box, without the backend's iterative cast.
//
// Characters are upright capsules and the map is boxes, so nearly every sweep of a match is a
// capsule whose axis runs along one of the box's own axes. Then the capsule's segment folds into
// the box (the box grows by the half segment along that axis) and what is left is a sphere moving
// against a box: a ray against the box rounded by the sphere's radius, answered in closed form.
// Any other pairing (a tilted capsule) is left to the backend: the answer says Unsupported.
//
// Conventions are the collision world's: the normal faces the moving shape, the point lies on the
// box, a shape that starts touching or overlapping the box reports distance 0 with the way out.

#include "platform/core/Math.h"

namespace engine {

struct BoxSweepShape {
    Vec3 center{0.f};
    Vec3 axis{0.f, 1.f, 0.f};  // unit axis of the capsule's segment
    float halfSegment = 0.f;    // 0 for a sphere
    float radius = 0.5f;

    // Half the size of the shape's axis-aligned bounds, round its centre.
    Vec3 halfBounds() const { return glm::abs(axis) * halfSegment + Vec3(radius); }
};

struct BoxSweepBox {
    Vec3 center{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 halfExtents{0.5f};
};

enum class BoxSweepStatus : uint8_t { Hit, Miss, Unsupported };

struct BoxSweepResult {
    BoxSweepStatus status = BoxSweepStatus::Miss;
    float distance = 0.f;  // along dir, in [0, maxDistance]
    Vec3 normal{0.f};
    Vec3 point{0.f};
};

// `dir` is a unit vector; `maxDistance` is finite and positive.
BoxSweepResult sweepAgainstBox(const BoxSweepShape& shape, const Vec3& dir, float maxDistance, const BoxSweepBox& box);

// The gap between the shape at rest and the box (0 when they touch or overlap), or a negative
// value for a pairing the closed form does not cover (a tilted capsule).
float gapToBox(const BoxSweepShape& shape, const BoxSweepBox& box);

}  // namespace engine
