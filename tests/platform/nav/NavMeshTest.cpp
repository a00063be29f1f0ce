#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/NavMesh.h"

namespace engine {
namespace {

// A 40 m square floor at height 0, centred on the origin.
NavGeometry openFloor() {
    NavGeometry g;
    g.addFloor(-20.f, -20.f, 20.f, 20.f, 0.f);
    return g;
}

// A wall across x = 0 from z = -15 to z = 15; the way round is past its ends.
constexpr float kWallHalfX = 0.5f;
constexpr float kWallHalfZ = 15.f;

enum class WallKind { Solid, Obstacle };

NavGeometry floorWithWall(WallKind kind) {
    NavGeometry g = openFloor();
    const Vec3 lo{-kWallHalfX, 0.f, -kWallHalfZ};
    const Vec3 hi{kWallHalfX, 3.f, kWallHalfZ};
    if (kind == WallKind::Solid) g.addSolidBox(lo, hi);
    else g.addObstacle(lo, hi);
    return g;
}

// True when the horizontal segment a-b passes through the wall's footprint.
bool crossesWall(const Vec3& a, const Vec3& b) {
    for (int i = 0; i <= 100; ++i) {
        const Vec3 p = a + (b - a) * (static_cast<float>(i) / 100.f);
        if (std::abs(p.x) < kWallHalfX && std::abs(p.z) < kWallHalfZ) return true;
    }
    return false;
}

float pathLength(const std::vector<Vec3>& pts) {
    float len = 0.f;
    for (size_t i = 1; i < pts.size(); ++i) len += glm::length(pts[i] - pts[i - 1]);
    return len;
}

const Vec3 kWest{-10.f, 0.f, 0.f};
const Vec3 kEast{10.f, 0.f, 0.f};

TEST(NavMesh, RescanAfterMapChangeRoutesAroundTheWall) {
    for (WallKind kind : {WallKind::Solid, WallKind::Obstacle}) {
        SCOPED_TRACE(kind == WallKind::Solid ? "solid wall" : "obstacle box");
        NavMesh mesh;
        ASSERT_EQ(mesh.build(openFloor()), NavBuildStatus::Ok);
        std::vector<Vec3> path;
        ASSERT_EQ(mesh.findPath(kWest, kEast, path), NavPathStatus::Found);
        EXPECT_EQ(path.size(), 2u);  // open floor: straight across
        EXPECT_NEAR(pathLength(path), 20.f, 0.5f);

        // The map changes: the same mesh object is rescanned over the new geometry.
        ASSERT_EQ(mesh.build(floorWithWall(kind)), NavBuildStatus::Ok);
        ASSERT_EQ(mesh.findPath(kWest, kEast, path), NavPathStatus::Found);
        ASSERT_GE(path.size(), 3u);
        for (size_t i = 1; i < path.size(); ++i) {
            EXPECT_FALSE(crossesWall(path[i - 1], path[i])) << "segment " << i;
        }
        // Round the end of the wall: at least 2 * sqrt(10^2 + 15^2).
        EXPECT_GT(pathLength(path), 2.f * std::sqrt(100.f + 225.f));
        EXPECT_NEAR(glm::length(path.front() - kWest), 0.f, 0.5f);
        EXPECT_NEAR(glm::length(path.back() - kEast), 0.f, 0.5f);
    }
}

TEST(NavMesh, TargetsThatCannotBeReachedFail) {
    NavGeometry g = openFloor();
    // A closed pen around (10, 0, 10): its floor is walkable but cut off.
    g.addSolidBox({6.f, 0.f, 6.f}, {14.f, 3.f, 7.f});
    g.addSolidBox({6.f, 0.f, 13.f}, {14.f, 3.f, 14.f});
    g.addSolidBox({6.f, 0.f, 6.f}, {7.f, 3.f, 14.f});
    g.addSolidBox({13.f, 0.f, 6.f}, {14.f, 3.f, 14.f});
    NavMesh mesh;
    ASSERT_EQ(mesh.build(g), NavBuildStatus::Ok);

    struct Case {
        const char* name;
        Vec3 end;
        NavPathStatus expected;
    };
    const Case cases[] = {
        {"inside the closed pen", {10.f, 0.f, 10.f}, NavPathStatus::Unreachable},
        {"far off the map", {200.f, 0.f, 0.f}, NavPathStatus::EndOffMesh},
        {"high above the map", {0.f, 50.f, 0.f}, NavPathStatus::EndOffMesh},
        {"not a number", {NAN, 0.f, 0.f}, NavPathStatus::EndOffMesh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> path{Vec3{1.f}};
        EXPECT_EQ(mesh.findPath({-10.f, 0.f, -10.f}, c.end, path), c.expected);
        EXPECT_TRUE(path.empty());
    }
    std::vector<Vec3> path;
    EXPECT_EQ(mesh.findPath({-300.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, path), NavPathStatus::StartOffMesh);
}

TEST(NavMesh, SameStartAndEndIsAPathOfTwoPoints) {
    NavMesh mesh;
    ASSERT_EQ(mesh.build(openFloor()), NavBuildStatus::Ok);
    std::vector<Vec3> path;
    ASSERT_EQ(mesh.findPath({3.f, 0.f, 3.f}, {3.f, 0.f, 3.f}, path), NavPathStatus::Found);
    EXPECT_EQ(path.size(), 2u);
}

TEST(NavMesh, FailedRescanDropsTheOldMesh) {
    NavGeometry outOfRange = openFloor();
    outOfRange.indices.push_back(99);
    outOfRange.indices.push_back(0);
    outOfRange.indices.push_back(1);
    NavGeometry partial = openFloor();
    partial.indices.pop_back();
    NavGeometry nan = openFloor();
    nan.vertices[0].y = NAN;
    NavGeometry wall;  // only a vertical face: nothing to stand on
    wall.addTriangle({0.f, 0.f, 0.f}, {0.f, 3.f, 0.f}, {0.f, 0.f, 3.f});
    NavBuildSettings tiny;
    tiny.maxGridCells = 10;

    struct Case {
        const char* name;
        NavGeometry geometry;
        NavBuildSettings settings;
        NavBuildStatus expected;
    };
    const Case cases[] = {
        {"empty", NavGeometry{}, {}, NavBuildStatus::EmptyGeometry},
        {"index out of range", outOfRange, {}, NavBuildStatus::BadGeometry},
        {"partial triangle", partial, {}, NavBuildStatus::BadGeometry},
        {"NaN vertex", nan, {}, NavBuildStatus::BadGeometry},
        {"grid above the limit", openFloor(), tiny, NavBuildStatus::TooLarge},
        {"nothing walkable", wall, {}, NavBuildStatus::NoWalkableArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh mesh;
        ASSERT_EQ(mesh.build(openFloor()), NavBuildStatus::Ok);
        EXPECT_EQ(mesh.build(c.geometry, c.settings), c.expected);
        EXPECT_FALSE(mesh.ready());
        std::vector<Vec3> path;
        EXPECT_EQ(mesh.findPath(kWest, kEast, path), NavPathStatus::NoMesh);
    }
}

}  // namespace
}  // namespace engine
