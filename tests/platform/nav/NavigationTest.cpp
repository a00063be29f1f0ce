/*
 * Sends path requests through a running engine and checks the answers' status, points, number and
 * timing. A test gives Navigation its geometry, directly or through a source callback, and rescans
 * to get a mesh. It then starts requests on PathRequester components and steps the engine, because
 * callbacks run during a step and not inside startPath. The later tests leave the requests aside
 * and check how colliders become geometry, when a mesh is kept, loaded or built, and which build
 * settings are refused.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavCollect.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/PathRequester.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// The optional wall stands on x = 0 and spans z -15 to 15 on a floor that reaches 20 each way.
// That leaves a 5 m gap at both ends, so a walled route is longer but still exists.
NavGeometry floorGeometry(bool wall) {
    NavGeometry g;
    g.addFloor(-20.f, -20.f, 20.f, 20.f, 0.f);
    if (wall) g.addSolidBox({-0.5f, 0.f, -15.f}, {0.5f, 3.f, 15.f});
    // A closed pen: walkable inside, cut off from the rest.
    g.addSolidBox({6.f, 0.f, 6.f}, {14.f, 3.f, 7.f});
    // With the four sides 1 m thick, the pen's free inside is x and z from 7 to 13, so the point
    // (10, 0, 10) is at its centre.
    g.addSolidBox({6.f, 0.f, 13.f}, {14.f, 3.f, 14.f});
    g.addSolidBox({6.f, 0.f, 6.f}, {7.f, 3.f, 14.f});
    g.addSolidBox({13.f, 0.f, 6.f}, {14.f, 3.f, 14.f});
    return g;
}

// Gives each test one requester and one list of its answers. The list grows over the whole test,
// so a test that loops over cases has to clear it itself.
class NavigationTest : public testing::EngineTest {
protected:
    NavigationTest() {
        bot = engine().createObject("AI_0");
        seeker = &bot->addComponent<PathRequester>();
    }
    Navigation& nav() { return Navigation::of(engine()); }
    // Starts a request and records its answers.
    void ask(const Vec3& from, const Vec3& to) {
        // The result is copied into the list, so a test can still read it after the callback has
        // returned. The lambda holds the fixture itself, which outlives every step of its test.
        seeker->startPath(from, to, [this](const PathResult& r) { answers.push_back(r); });
    }
    GameObject* bot = nullptr;
    PathRequester* seeker = nullptr;
    std::vector<PathResult> answers;
};

TEST_F(NavigationTest, AnswersInALaterFrameAroundTheNewWall) {
    bool wall = false;
    // The flag is captured by reference: changing it changes what the next rescan sees without
    // setting the source again. It must therefore live until the last rescan.
    nav().setGeometrySource([&wall](Engine&) { return floorGeometry(wall); });
    ASSERT_EQ(nav().rescan(), NavBuildStatus::Ok);
    ask({-10.f, 0.f, 0.f}, {10.f, 0.f, 0.f});
    EXPECT_TRUE(answers.empty());  // never in the frame of the request
    step();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].found());
    // Two points are just the start and the end, which means an unbent line.
    EXPECT_EQ(answers[0].points.size(), 2u);

    wall = true;  // the map changed: rescan before the next request
    ASSERT_EQ(nav().rescan(), NavBuildStatus::Ok);
    ask({-10.f, 0.f, 0.f}, {10.f, 0.f, 0.f});
    step();
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[1].found());
    // A detour needs at least one corner between start and end, hence three points or more.
    EXPECT_GE(answers[1].points.size(), 3u);
    for (const Vec3& p : answers[1].points) EXPECT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 15.f);
}

TEST_F(NavigationTest, FailedSearchesAnswerAsFailed) {
    struct Case {
        const char* name;
        bool scan;
        Vec3 end;
        NavPathStatus expected;
    };
    // The mesh stays in force from one case to the next, so the case without a mesh has to come
    // first. The shared start at (-10, 0, -10) is on open floor, which leaves the end point as the
    // only reason to fail in the other two.
    const Case cases[] = {
        {"no mesh yet", false, {10.f, 0.f, 0.f}, NavPathStatus::NoMesh},
        {"end in a closed pen", true, {10.f, 0.f, 10.f}, NavPathStatus::Unreachable},
        {"end off the map", true, {300.f, 0.f, 0.f}, NavPathStatus::EndOffMesh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        if (c.scan) {
            ASSERT_EQ(nav().rescan(floorGeometry(false)), NavBuildStatus::Ok);
        }
        ask({-10.f, 0.f, -10.f}, c.end);
        step();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].status, c.expected);
        EXPECT_TRUE(answers[0].points.empty());
    }
}

// Both requests of the seeker are made before any step, so the first is still pending when the
// second arrives. Only one callback may run.
TEST_F(NavigationTest, ANewRequestReplacesThePendingOne) {
    ASSERT_EQ(nav().rescan(floorGeometry(false)), NavBuildStatus::Ok);
    GameObject* other = engine().createObject("AI_1");
    int otherAnswers = 0;
    other->addComponent<PathRequester>().startPath({0.f, 0.f, 0.f}, {5.f, 0.f, 0.f},
                                                   [&](const PathResult&) { ++otherAnswers; });
    ask({-10.f, 0.f, 0.f}, {10.f, 0.f, 0.f});
    ask({-10.f, 0.f, 0.f}, {0.f, 0.f, 10.f});
    EXPECT_FALSE(seeker->isDone());
    step();
    ASSERT_EQ(answers.size(), 1u);
    // The two targets differ in z, 0 against 10, so this tells which request was answered.
    EXPECT_NEAR(answers[0].end.z, 10.f, 1e-4f);
    EXPECT_EQ(otherAnswers, 1);  // another requester keeps its own
    EXPECT_TRUE(seeker->isDone());
}

TEST_F(NavigationTest, DisabledRequesterGetsNoLateAnswer) {
    ASSERT_EQ(nav().rescan(floorGeometry(false)), NavBuildStatus::Ok);
    ask({-10.f, 0.f, 0.f}, {10.f, 0.f, 0.f});
    bot->setActive(false);  // back to its pool
    // Two frames rather than one, so an answer that was merely delayed would show up too.
    step(2);
    EXPECT_TRUE(answers.empty());
    // The request has to leave the queue as well. A silent entry left there would still count as
    // pending.
    EXPECT_EQ(nav().pendingCount(), 0u);
}

// Five requests with a limit of two are answered 2, 2 and 1 per frame: the count is 2 after the
// first step and 5 after two more.
TEST_F(NavigationTest, AnswersPerFrameAreBounded) {
    ASSERT_EQ(nav().rescan(floorGeometry(false)), NavBuildStatus::Ok);
    nav().maxAnswersPerFrame = 2;
    int count = 0;
    for (int i = 0; i < 5; ++i) {
        GameObject* b = engine().createObject("AI");
        // Each request needs a requester of its own, since a second request on the same one would
        // replace the first and lower the count.
        b->addComponent<PathRequester>().startPath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, [&](const PathResult&) { ++count; });
    }
    step();
    EXPECT_EQ(count, 2);
    step(2);
    EXPECT_EQ(count, 5);
}

TEST_F(NavigationTest, ColliderShapesBecomeWalkableGeometry) {
    NavGeometry g;
    NavColliderShape ground;  // a 40 x 1 x 40 box whose top is at y = 0
    // The scale acts first, then the shift: a unit cube becomes 1 high around y = 0 and then moves
    // down by 0.5, to y -1 to 0.
    ground.localToWorld = glm::translate(Mat4(1.f), Vec3(0.f, -0.5f, 0.f)) * glm::scale(Mat4(1.f), Vec3(40.f, 1.f, 40.f));
    appendColliderShape(g, ground);
    NavColliderShape mirrored = ground;  // same box mirrored in x: its top must stay walkable
    // This covers x 20 to 60 and meets the first box at x = 20. The negative scale reverses the
    // winding of the triangles, which would turn the top face downwards if it were not made up
    // for.
    mirrored.localToWorld = glm::translate(Mat4(1.f), Vec3(40.f, -0.5f, 0.f)) * glm::scale(Mat4(1.f), Vec3(-40.f, 1.f, 40.f));
    appendColliderShape(g, mirrored);
    NavColliderShape post;
    post.kind = NavColliderShape::Kind::Capsule;
    post.localToWorld = glm::translate(Mat4(1.f), Vec3(0.f, 1.f, 0.f));
    appendColliderShape(g, post);
    const std::vector<Vec3> verts{{0.f, 0.f, 0.f}};
    // With a single vertex only index 0 exists; 1 and 2 point past the end of the list.
    const std::vector<uint32_t> bad{0, 1, 2};
    NavColliderShape broken;
    broken.kind = NavColliderShape::Kind::Mesh;
    // The shape holds pointers to both lists, so they must still exist when it is appended.
    broken.meshVertices = &verts;
    broken.meshIndices = &bad;
    appendColliderShape(g, broken);  // skipped whole
    ASSERT_TRUE(g.wellFormed());
    // A box takes 12 triangles, so the two boxes account for 24 and the post for the other 12. The
    // broken mesh adds none.
    EXPECT_EQ(g.triangleCount(), 36u);

    ASSERT_EQ(nav().rescan(g), NavBuildStatus::Ok);
    std::vector<Vec3> path;
    // The path crosses the seam at x = 20, so it is found only if both tops are walkable and
    // joined. It runs at z = 5 to stay clear of the post at the origin.
    EXPECT_EQ(nav().mesh().findPath({-10.f, 0.f, 5.f}, {30.f, 0.f, 5.f}, path), NavPathStatus::Found);
}

// The mesh is made once per geometry and settings: a rescan of the same map keeps it, a
// changed map is built, and a mesh baked for the key is loaded instead of built (bytes that do
// not hold one are passed over). Paths are the same whichever way the mesh came.
TEST_F(NavigationTest, TheMeshIsMadeOncePerGeometryAndSettings) {
    bool wall = true;
    nav().setGeometrySource([&wall](Engine&) { return floorGeometry(wall); });
    ASSERT_EQ(nav().rescan(), NavBuildStatus::Ok);
    EXPECT_EQ(nav().meshOrigin(), NavMeshOrigin::Built);
    const uint64_t key = nav().meshKey();
    // Key and bytes are taken while the walled mesh is in force; after the next change of map they
    // could no longer be read from it.
    const std::vector<uint8_t> baked = nav().mesh().save(key);
    std::vector<Vec3> built;
    ASSERT_EQ(nav().mesh().findPath({-10.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, built), NavPathStatus::Found);
    ASSERT_EQ(nav().rescan(), NavBuildStatus::Ok);
    EXPECT_EQ(nav().meshOrigin(), NavMeshOrigin::Kept);

    wall = false;
    ASSERT_EQ(nav().rescan(), NavBuildStatus::Ok);
    EXPECT_EQ(nav().meshOrigin(), NavMeshOrigin::Built);
    EXPECT_NE(nav().meshKey(), key);

    wall = true;
    // The mesh in force now is the one without the wall, so the walled map cannot simply be kept
    // and the registered bytes get their turn.
    engine().resources().registerBytes(Navigation::bakedMeshPath(key), baked);
    ASSERT_EQ(nav().rescan(), NavBuildStatus::Ok);
    EXPECT_EQ(nav().meshOrigin(), NavMeshOrigin::Baked);
    EXPECT_EQ(nav().meshKey(), key);
    std::vector<Vec3> loaded;
    ASSERT_EQ(nav().mesh().findPath({-10.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, loaded), NavPathStatus::Found);
    // Exact equality: saving and loading must not shift a point even by rounding.
    EXPECT_EQ(loaded, built);

    // Going to the other map first takes the walled mesh out of force. Without this the next
    // rescan would answer Kept and never look at the broken bytes.
    wall = false;
    ASSERT_EQ(nav().rescan(), NavBuildStatus::Ok);
    wall = true;
    engine().resources().registerBytes(Navigation::bakedMeshPath(key), {1, 2, 3});
    ASSERT_EQ(nav().rescan(), NavBuildStatus::Ok);
    EXPECT_EQ(nav().meshOrigin(), NavMeshOrigin::Built);
}

// A detail sample distance the builder would turn into 0 (and crash on) is refused with a
// message that names it; the settings in force stay.
TEST_F(NavigationTest, RefusesBuildSettingsTheBuilderCannotWorkWith) {
    NavBuildSettings bad = nav().buildSettings();
    bad.detailSampleDistance = 0.5f;
    try {
        nav().setBuildSettings(bad);
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("detailSampleDistance 0.5 is below 0.9"), std::string::npos) << e.what();
    }
    // This test has set no other settings before, so the ones in force must still equal the
    // defaults.
    EXPECT_EQ(nav().buildSettings().detailSampleDistance, NavBuildSettings{}.detailSampleDistance);
}

}  // namespace
}  // namespace engine
