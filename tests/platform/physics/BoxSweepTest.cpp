/*
 * Compares sweepAgainstBox and gapToBox with contacts worked out by hand. Spheres and capsules are
 * swept along a unit direction towards a box around the origin with half extents of 1, and each
 * row of a table gives the status and, for a hit, the distance, normal and contact point. The
 * second test measures the free space between resting shapes and the same box.
 */
#include "platform/physics/BoxSweep.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

BoxSweepShape sphere(const Vec3& at, float radius) {
    BoxSweepShape s;
    s.center = at;
    s.radius = radius;
    return s;
}

// The half segment runs from the centre to the centre of a cap, so the full length is 2 *
// (halfSegment + radius): 2 m for 0.5 and 0.5. The axis is normalized here, which lets the tables
// write a tilt as (1, 1, 0).
BoxSweepShape capsule(const Vec3& at, const Vec3& axis, float halfSegment, float radius) {
    BoxSweepShape s = sphere(at, radius);
    s.axis = glm::normalize(axis);
    s.halfSegment = halfSegment;
    return s;
}

BoxSweepBox unitBox(const Quat& rotation = identityQuat()) {
    BoxSweepBox b;
    b.halfExtents = Vec3(1.f);
    b.rotation = rotation;
    return b;
}

// Distance, normal and point are compared only when a hit is expected; the other rows fill them
// with zeros.
struct Case {
    const char* what;
    BoxSweepShape shape;
    Vec3 dir;
    float maxDistance;
    BoxSweepBox box;
    BoxSweepStatus status;
    float distance;
    Vec3 normal;
    Vec3 point;
};

TEST(BoxSweepTest, ExactContactsOfFacesEdgesAndCorners) {
    const float r3 = std::sqrt(3.f);
    // Half the diagonal of the box's square section. Turned by 45 degrees about the vertical, the
    // box reaches out to x = -sqrt(2) with an edge instead of to -1 with a face.
    const float r2 = std::sqrt(2.f);
    const Vec3 diagonal = glm::normalize(Vec3(1.f));
    const Quat yaw45 = glm::angleAxis(glm::radians(45.f), kUp);
    const Vec3 up(0.f, 1.f, 0.f);
    // A face hit is the gap less the radius: from x = -3 to -1 is 2, minus 0.5 gives 1.5, so a
    // limit of 1.4 misses. The rounded corner case passes 0.4 above and 0.4 beside an edge, about
    // 0.57 away, more than the radius of 0.5. A box merely grown by the radius would wrongly
    // report it as hit.
    const Case cases[] = {
        {"sphere onto a face", sphere({-3.f, 0.f, 0.f}, 0.5f), {1.f, 0.f, 0.f}, 10.f, unitBox(),
         BoxSweepStatus::Hit, 1.5f, {-1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
        {"upright capsule lands on the top", capsule({0.2f, 4.f, 0.3f}, up, 0.5f, 0.5f), {0.f, -1.f, 0.f}, 10.f,
         unitBox(), BoxSweepStatus::Hit, 2.f, {0.f, 1.f, 0.f}, {0.2f, 1.f, 0.3f}},
        {"upright capsule runs into a face at its middle", capsule({-3.f, 0.f, 0.f}, up, 0.5f, 0.5f),
         {1.f, 0.f, 0.f}, 10.f, unitBox(), BoxSweepStatus::Hit, 1.5f, {-1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
        // The segment's lower end (y 1.3) meets the top edge: (x + 1)^2 + 0.3^2 = 0.5^2.
        {"capsule's lower cap meets the top edge", capsule({-3.f, 1.8f, 0.f}, up, 0.5f, 0.5f), {1.f, 0.f, 0.f},
         10.f, unitBox(), BoxSweepStatus::Hit, 1.6f, {-0.8f, 0.6f, 0.f}, {-1.f, 1.f, 0.f}},
        {"sphere along the diagonal meets the corner", sphere({-3.f, -3.f, -3.f}, 0.5f), diagonal, 10.f,
         unitBox(), BoxSweepStatus::Hit, 2.f * r3 - 0.5f, -diagonal, {-1.f, -1.f, -1.f}},
        {"a turned box meets with its vertical edge", sphere({-3.f, 0.f, 0.f}, 0.5f), {1.f, 0.f, 0.f}, 10.f,
         unitBox(yaw45), BoxSweepStatus::Hit, 3.f - r2 - 0.5f, {-1.f, 0.f, 0.f}, {-r2, 0.f, 0.f}},
        {"a capsule lying along a box axis folds too", capsule({0.f, 3.f, 0.f}, {1.f, 0.f, 0.f}, 1.f, 0.5f),
         {0.f, -1.f, 0.f}, 10.f, unitBox(), BoxSweepStatus::Hit, 1.5f, {0.f, 1.f, 0.f}, {0.f, 1.f, 0.f}},
        {"touching at the start: distance 0 and the way out", sphere({-1.2f, 0.f, 0.f}, 0.5f), {1.f, 0.f, 0.f},
         10.f, unitBox(), BoxSweepStatus::Hit, 0.f, {-1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
        {"centre inside: out through the nearest face", sphere({0.9f, 0.2f, 0.f}, 0.5f), {1.f, 0.f, 0.f}, 10.f,
         unitBox(), BoxSweepStatus::Hit, 0.f, {1.f, 0.f, 0.f}, {0.9f, 0.2f, 0.f}},
        {"passes over the top", sphere({-3.f, 1.6f, 0.f}, 0.5f), {1.f, 0.f, 0.f}, 10.f, unitBox(),
         BoxSweepStatus::Miss, 0.f, {}, {}},
        {"passes the rounded corner region without touching", sphere({-3.f, 1.4f, 1.4f}, 0.5f), {1.f, 0.f, 0.f},
         10.f, unitBox(), BoxSweepStatus::Miss, 0.f, {}, {}},
        {"stops short", sphere({-3.f, 0.f, 0.f}, 0.5f), {1.f, 0.f, 0.f}, 1.4f, unitBox(), BoxSweepStatus::Miss,
         0.f, {}, {}},
        {"moving away", sphere({-3.f, 0.f, 0.f}, 0.5f), {-1.f, 0.f, 0.f}, 10.f, unitBox(), BoxSweepStatus::Miss,
         0.f, {}, {}},
        {"a tilted capsule is left to the backend", capsule({-3.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, 0.5f, 0.5f),
         {1.f, 0.f, 0.f}, 10.f, unitBox(), BoxSweepStatus::Unsupported, 0.f, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoxSweepResult r = sweepAgainstBox(c.shape, c.dir, c.maxDistance, c.box);
        // A wrong status ends the test here, since the remaining fields would mean nothing.
        ASSERT_EQ(r.status, c.status);
        if (c.status != BoxSweepStatus::Hit) continue;
        EXPECT_NEAR(r.distance, c.distance, 1e-4f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(r.normal[i], c.normal[i], 1e-4f) << "normal " << i;
            EXPECT_NEAR(r.point[i], c.point[i], 1e-4f) << "point " << i;
        }
    }
}

TEST(BoxSweepTest, GapsAtRest) {
    const Vec3 up(0.f, 1.f, 0.f);
    struct Gap {
        const char* what;
        BoxSweepShape shape;
        float gap;
    };
    // Off the corner the offset is (1, 1, 1), giving sqrt(3) less the radius. The capsule at 2.01
    // has its lowest point at 2.01 - 0.5 - 0.5 = 1.01, which is 0.01 above the top. An overlap
    // gives 0 and not a negative depth, so -1 stays free to mean a shape that is not covered.
    const Gap cases[] = {
        {"sphere beside a face", sphere({-2.f, 0.f, 0.f}, 0.5f), 0.5f},
        {"sphere off a corner", sphere({-2.f, -2.f, -2.f}, 0.5f), std::sqrt(3.f) - 0.5f},
        {"capsule a skin width above the top", capsule({0.f, 2.01f, 0.f}, up, 0.5f, 0.5f), 0.01f},
        {"capsule overlapping", capsule({0.f, 1.5f, 0.f}, up, 0.5f, 0.5f), 0.f},
        {"tilted capsule: not covered", capsule({0.f, 4.f, 0.f}, {1.f, 1.f, 0.f}, 0.5f, 0.5f), -1.f},
    };
    for (const Gap& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(gapToBox(c.shape, unitBox()), c.gap, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
