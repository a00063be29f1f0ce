#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

// Settings the builder would crash on or divide by are refused before it runs, and the
// previous mesh goes as with any failed build.
TEST(NavMesh, RefusesSettingsTheBuilderCannotWorkWith) {
    struct Case {
        const char* name;
        void (*change)(NavBuildSettings&);
        const char* named;
    };
    const Case cases[] = {
        {"sample distance below 0.9", [](NavBuildSettings& s) { s.detailSampleDistance = 0.5f; }, "detailSampleDistance"},
        {"no sample distance", [](NavBuildSettings& s) { s.detailSampleDistance = 0.f; }, "detailSampleDistance"},
        {"NaN sample distance", [](NavBuildSettings& s) { s.detailSampleDistance = NAN; }, "detailSampleDistance"},
        {"no cell size", [](NavBuildSettings& s) { s.cellSize = 0.f; }, "cellSize"},
        {"negative cell height", [](NavBuildSettings& s) { s.cellHeight = -0.2f; }, "cellHeight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavBuildSettings bad;
        c.change(bad);
        const auto problem = navSettingsProblem(bad);
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.named), std::string::npos) << *problem;
        NavMesh mesh;
        ASSERT_EQ(mesh.build(openFloor()), NavBuildStatus::Ok);
        EXPECT_EQ(mesh.build(openFloor(), bad), NavBuildStatus::BadSettings);
        EXPECT_FALSE(mesh.ready());
    }
    NavBuildSettings edge;
    edge.detailSampleDistance = 0.9f;
    EXPECT_FALSE(navSettingsProblem(edge).has_value());
    NavMesh mesh;
    EXPECT_EQ(mesh.build(openFloor(), edge), NavBuildStatus::Ok);
}

// A saved mesh loaded again answers every query as the built one does; bytes of another key,
// cut short or not a mesh at all are refused and leave the loaded mesh as it was.
TEST(NavMesh, ASavedMeshLoadsBackOnlyForItsKey) {
    const NavGeometry g = floorWithWall(WallKind::Solid);
    const NavBuildSettings s;
    const uint64_t key = navBuildKey(g, s);
    NavMesh built;
    ASSERT_EQ(built.build(g, s), NavBuildStatus::Ok);
    const std::vector<uint8_t> bytes = built.save(key);
    ASSERT_FALSE(bytes.empty());

    NavMesh loaded;
    ASSERT_TRUE(loaded.load(bytes, key, s));
    EXPECT_EQ(loaded.info().polygons, built.info().polygons);
    EXPECT_EQ(loaded.save(key), bytes);  // what was loaded saves as it came
    std::vector<Vec3> a, b;
    for (float x0 = -18.f; x0 <= 18.f; x0 += 6.f)
        for (float z1 = -18.f; z1 <= 18.f; z1 += 6.f) {
            const Vec3 from{x0, 0.f, -x0 * 0.5f}, to{-x0, 0.f, z1};
            ASSERT_EQ(loaded.findPath(from, to, a), built.findPath(from, to, b));
            ASSERT_EQ(a, b);
        }

    std::vector<uint8_t> shortBytes(bytes.begin(), bytes.end() - 1);
    std::vector<uint8_t> notAMesh = bytes;
    notAMesh[0] ^= 0xff;
    NavMesh other;
    ASSERT_EQ(other.build(openFloor()), NavBuildStatus::Ok);
    const int polygons = other.info().polygons;
    EXPECT_FALSE(other.load(bytes, key + 1, s));
    EXPECT_FALSE(other.load(shortBytes, key, s));
    EXPECT_FALSE(other.load(notAMesh, key, s));
    EXPECT_FALSE(other.load({}, key, s));
    EXPECT_TRUE(other.ready());
    EXPECT_EQ(other.info().polygons, polygons);
    EXPECT_TRUE(NavMesh().save(key).empty());
}

// The key follows the geometry and the settings, so a changed map or setting is never
// taken for the mesh of the old one.
TEST(NavMesh, TheBuildKeyFollowsGeometryAndSettings) {
    const NavGeometry g = floorWithWall(WallKind::Solid);
    const NavBuildSettings s;
    NavGeometry moved = g;
    moved.vertices.back().x += 0.01f;
    NavGeometry obstacle = g;
    obstacle.addObstacle({1.f, 0.f, 1.f}, {2.f, 1.f, 2.f});
    NavBuildSettings finer = s;
    finer.cellSize = 0.25f;
    EXPECT_EQ(navBuildKey(g, s), navBuildKey(floorWithWall(WallKind::Solid), NavBuildSettings{}));
    EXPECT_NE(navBuildKey(moved, s), navBuildKey(g, s));
    EXPECT_NE(navBuildKey(obstacle, s), navBuildKey(g, s));
    EXPECT_NE(navBuildKey(g, finer), navBuildKey(g, s));
}

}  // namespace
}  // namespace engine
