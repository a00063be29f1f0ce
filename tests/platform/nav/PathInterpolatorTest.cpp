/*
 * Moves a point along a polyline and checks where it lands and how much path is left. The point is
 * advanced either to where a circle around a character meets the path or by a plain distance, and
 * both ways act on the same progress, which only grows. Most tests use one L-shaped path of 20 m,
 * so a remaining distance is 20 minus the way already covered.
 */
#include <gtest/gtest.h>

#include "platform/nav/PathInterpolator.h"

namespace engine {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// An L: 10 m along +x, then 10 m along +z.
PathInterpolator lPath() {
    PathInterpolator p;
    p.setPath({{0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, {10.f, 0.f, 10.f}});
    return p;
}

TEST(PathInterpolator, WithoutAPathEverythingIsHarmless) {
    PathInterpolator p;
    EXPECT_FALSE(p.valid());
    p.moveToCircleIntersection({1.f, 0.f, 1.f}, 0.5f);
    p.moveForward(3.f);
    expectNear(p.position(), Vec3{0.f});
    EXPECT_EQ(p.remainingDistance(), 0.f);

    // A single point has no length but still counts as a path: valid, with the position on that
    // point.
    p.setPath({{4.f, 0.f, 4.f}});  // a path that has already ended
    EXPECT_TRUE(p.valid());
    expectNear(p.position(), {4.f, 0.f, 4.f});
    EXPECT_EQ(p.remainingDistance(), 0.f);

    p = lPath();
    p.clear();
    EXPECT_FALSE(p.valid());
}

TEST(PathInterpolator, CircleStepFollowsTheCharacter) {
    struct Case {
        const char* name;
        Vec3 center;
        float radius;
        Vec3 expected;
        float remaining;
    };
    const float along = std::sqrt(0.25f - 0.04f);  // circle r 0.5 meets x = 10 at 0.2 off its centre
    // The side case has a half chord of sqrt(0.25 - 0.09) = 0.4, so the point is at x = 4 + 0.4
    // and 15.6 m remain. In the last case the circle misses the path, and the point nearest its
    // centre is taken instead.
    const Case cases[] = {
        {"at the start", {0.f, 0.f, 0.f}, 0.5f, {0.5f, 0.f, 0.f}, 19.5f},
        {"height is ignored in the plane", {0.f, 7.f, 0.f}, 0.5f, {0.5f, 0.f, 0.f}, 19.5f},
        {"off to the side of the first leg", {4.f, 0.f, 0.3f}, 0.5f, {4.4f, 0.f, 0.f}, 15.6f},
        {"past the corner", {10.2f, 0.f, 3.f}, 0.5f, {10.f, 0.f, 3.f + along}, 7.f - along},
        {"corner inside the circle", {9.8f, 0.f, 0.f}, 1.f, {10.f, 0.f, std::sqrt(1.f - 0.04f)}, 10.f - std::sqrt(0.96f)},
        {"whole rest inside", {10.f, 0.f, 9.8f}, 0.5f, {10.f, 0.f, 10.f}, 0.f},
        {"far off the path", {5.f, 0.f, -6.f}, 0.5f, {5.f, 0.f, 0.f}, 15.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh path for each case, because progress left by an earlier case would hold the
        // point forward.
        PathInterpolator p = lPath();
        p.moveToCircleIntersection(c.center, c.radius);
        expectNear(p.position(), c.expected);
        EXPECT_NEAR(p.remainingDistance(), c.remaining, 1e-4f);
    }
}

TEST(PathInterpolator, NeverMovesBack) {
    PathInterpolator p = lPath();
    // The circle meets the second leg at z = 5.5, which leaves 4.5 m.
    p.moveToCircleIntersection({10.f, 0.f, 5.f}, 0.5f);
    const float left = p.remainingDistance();
    p.moveToCircleIntersection({0.f, 0.f, 0.f}, 0.5f);  // the character wandered back to the start
    EXPECT_EQ(p.remainingDistance(), left);
    EXPECT_EQ(p.segmentIndex(), 1);
}

TEST(PathInterpolator, MoveForwardCrossesCornersAndStopsAtTheEnd) {
    PathInterpolator p = lPath();
    // 10 m use up the first leg and 2.5 m go into the second, where the tangent has turned to +z.
    p.moveForward(12.5f);
    expectNear(p.position(), {10.f, 0.f, 2.5f});
    EXPECT_NEAR(p.distanceTravelled(), 12.5f, 1e-4f);
    expectNear(p.tangent(), {0.f, 0.f, 1.f});
    // Only 7.5 m are left, so the surplus is dropped at the end point.
    p.moveForward(100.f);
    expectNear(p.position(), {10.f, 0.f, 10.f});
    EXPECT_EQ(p.remainingDistance(), 0.f);
}

}  // namespace
}  // namespace engine
