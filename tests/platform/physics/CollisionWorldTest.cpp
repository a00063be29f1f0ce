/*
 * Checks a CollisionWorld by placing colliders at spots whose answers can be worked out by hand,
 * then comparing overlaps, raycasts, sweeps, penetrations and contacts with the expected ids and
 * distances. The fixture tests reuse one result list, so they also rely on a query replacing what
 * the list held. The box sweep tests compare a box with the same solid built from triangles. The
 * broadphase tests compare queries made between beginLocal and endLocal with the same queries made
 * outside that pair. The random tests use fixed seeds and keep their own record of positions and
 * marks, which must change in step with the world.
 */
#include "platform/physics/CollisionWorld.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

// Fields not set here keep the defaults of ColliderDesc, so a test that needs a centre offset sets
// it on the returned value. The shape is taken by value and moved on, so a temporary can be passed
// directly.
ColliderDesc descOf(ColliderShape shape, bool trigger = false, int layer = layers::Default) {
    ColliderDesc d;
    d.shape = std::move(shape);
    d.isTrigger = trigger;
    d.layer = layer;
    return d;
}

// Sets the position alone; rotation and scale keep their defaults. The distances expected below
// count on those defaults neither turning nor scaling the shape.
ColliderPose at(const Vec3& p) {
    ColliderPose pose;
    pose.position = p;
    return pose;
}

// googletest builds a new fixture object for each TEST_F, so every test starts with an empty world
// and slots or ids cannot carry over. The list is not cleared between queries, so an answer that
// appended instead of replacing would fail the next comparison.
class CollisionWorldTest : public ::testing::Test {
protected:
    CollisionWorld world;
    std::vector<ColliderId> ids;
};

TEST_F(CollisionWorldTest, OverlapListsEveryTouchedShapeInCreationOrderTriggersIncluded) {
    // Created out of spatial order on purpose: the result follows creation, not position or address.
    const ColliderId box = world.create(descOf(ColliderShape::box(Vec3(1.f))), at({2.5f, 0.f, 0.f}));
    const ColliderId trigger = world.create(descOf(ColliderShape::sphere(1.f), true), at({-2.f, 0.f, 0.f}));
    const ColliderId capsule = world.create(descOf(ColliderShape::capsule(0.5f, 2.f)), at({0.f, 0.f, 1.f}));
    const ColliderId far = world.create(descOf(ColliderShape::sphere(1.f)), at({20.f, 0.f, 0.f}));
    // The plane lies 2.5 below the origin, so the first query, with radius 2, stops 0.5 short of
    // it.
    const ColliderId floor = world.create(descOf(ColliderShape::plane()), at({0.f, -2.5f, 0.f}));

    world.overlapSphere({0.f, 0.f, 0.f}, 2.f, {}, ids);
    EXPECT_EQ(ids, (std::vector<ColliderId>{box, trigger, capsule}));

    QueryFilter noTriggers;
    noTriggers.triggers = TriggerQuery::Ignore;
    world.overlapSphere({0.f, 0.f, 0.f}, 2.f, noTriggers, ids);
    EXPECT_EQ(ids, (std::vector<ColliderId>{box, capsule}));

    // Touching counts as overlap: the centres are 2 apart and the radii are 1 and 1, so the
    // spheres only just meet. The plane is 0.5 below the query centre and well within reach.
    world.overlapSphere({20.f, -2.f, 0.f}, 1.f, {}, ids);
    EXPECT_EQ(ids, (std::vector<ColliderId>{far, floor}));
}

// Each change is followed at once by a query, with no update step in between, so a setter must
// leave the world ready for the next question. Where the collider should vanish from one place, a
// second query shows that it is still found where it ought to be.
TEST_F(CollisionWorldTest, TeleportDisableLayerAndDestroyAreSeenByTheNextQuery) {
    const ColliderId a = world.create(descOf(ColliderShape::sphere(0.5f), false, layers::DynamicObjects), at({0.f, 0.f, 0.f}));
    world.overlapSphere({0.f, 0.f, 0.f}, 0.1f, {}, ids);
    ASSERT_EQ(ids.size(), 1u);

    world.setPose(a, at({50.f, 0.f, 0.f}));
    world.overlapSphere({0.f, 0.f, 0.f}, 0.1f, {}, ids);
    EXPECT_TRUE(ids.empty());
    world.overlapSphere({50.f, 0.f, 0.f}, 0.1f, {}, ids);
    EXPECT_EQ(ids.size(), 1u);

    QueryFilter onlyStatic;
    onlyStatic.layerMask = layerMask(layers::StaticObjects);
    // The collider is still on DynamicObjects here, so a mask holding just StaticObjects must miss
    // it although the query sphere lies inside it. The same query after setLayer shows that the
    // layer alone decided it.
    world.overlapSphere({50.f, 0.f, 0.f}, 0.1f, onlyStatic, ids);
    EXPECT_TRUE(ids.empty());
    world.setLayer(a, layers::StaticObjects);
    world.overlapSphere({50.f, 0.f, 0.f}, 0.1f, onlyStatic, ids);
    EXPECT_EQ(ids.size(), 1u);

    world.setEnabled(a, false);
    world.overlapSphere({50.f, 0.f, 0.f}, 0.1f, {}, ids);
    EXPECT_TRUE(ids.empty());
    world.setEnabled(a, true);
    world.overlapSphere({50.f, 0.f, 0.f}, 0.1f, {}, ids);
    EXPECT_EQ(ids.size(), 1u);

    world.destroy(a);
    EXPECT_FALSE(world.valid(a));
    world.overlapSphere({50.f, 0.f, 0.f}, 0.1f, {}, ids);
    EXPECT_TRUE(ids.empty());
    // A stale id stays stale when its slot is reused.
    const ColliderId b = world.create(descOf(ColliderShape::sphere(0.5f)), at({0.f, 0.f, 0.f}));
    // The freed slot is used again, so the index alone cannot tell the two colliders apart.
    // Anything holding an id across a destroy has to ask valid() first.
    EXPECT_EQ(b.index, a.index);
    EXPECT_FALSE(world.valid(a));
    // Writing through the stale id must change nothing. If just the index were looked at, this
    // call would move b to x = 50 and the next check would fail.
    world.setPose(a, at({50.f, 0.f, 0.f}));
    EXPECT_EQ(world.pose(b)->position, Vec3(0.f));
    EXPECT_GT(world.serial(b), 0u);
}

TEST_F(CollisionWorldTest, CentreOffsetAndScaleFollowTheOwner) {
    ColliderDesc d = descOf(ColliderShape::sphere(0.5f));
    d.center = {0.f, 1.f, 0.f};
    ColliderPose pose = at({10.f, 0.f, 0.f});
    pose.scale = Vec3(2.f);
    world.create(d, pose);
    // Centre scaled to (10, 2, 0), radius to 1.
    world.overlapSphere({10.f, 2.9f, 0.f}, 0.05f, {}, ids);
    EXPECT_EQ(ids.size(), 1u);
    // Here the distance to the scaled centre is 1.1, just past 1 + 0.05. An unscaled sphere,
    // centred at y = 1 with radius 0.5, would wrongly be hit.
    world.overlapSphere({10.f, 0.9f, 0.f}, 0.05f, {}, ids);
    EXPECT_TRUE(ids.empty());
}

// Bad input is answered with no hit. A collider with an unusable shape still gets a valid id, so
// its owner can hold and destroy it as usual; shapeValid is what tells the two states apart.
TEST_F(CollisionWorldTest, InvalidInputsNeverHit) {
    const Vec3 nan(std::nanf(""), 0.f, 0.f);
    const ColliderId bad = world.create(descOf(ColliderShape::sphere(-1.f)), at({0.f, 0.f, 0.f}));
    EXPECT_TRUE(world.valid(bad));
    EXPECT_FALSE(world.shapeValid(bad));
    const ColliderId good = world.create(descOf(ColliderShape::sphere(1.f)), at({0.f, 0.f, 0.f}));
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{0.f, 0.f, 0.f}};
    // One vertex but indices up to 2: the mesh has to be refused as a whole when it is created,
    // before a query could read past the vertex array.
    mesh->indices = {0, 1, 2};  // index out of range
    EXPECT_FALSE(world.shapeValid(world.create(descOf(ColliderShape::triangles(mesh)), at({}))));

    world.overlapSphere({0.f, 0.f, 0.f}, 0.5f, {}, ids);
    EXPECT_EQ(ids, std::vector<ColliderId>{good});
    // The list still holds the good collider from the query before, so an empty result shows that
    // a refused query clears its output too and does not return early with old ids in it.
    world.overlapSphere(nan, 0.5f, {}, ids);
    EXPECT_TRUE(ids.empty());
    world.overlapSphere({0.f, 0.f, 0.f}, 0.f, {}, ids);
    EXPECT_TRUE(ids.empty());
    // A zero direction cannot be normalised and a negative length has no meaning, so both miss. An
    // infinite length is accepted as a ray without end, as the third call shows.
    EXPECT_FALSE(world.raycast({-5.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 10.f, {}));
    EXPECT_FALSE(world.raycast({-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, -1.f, {}));
    EXPECT_TRUE(world.raycast({-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, std::numeric_limits<float>::infinity(), {}));

    // A non-finite pose takes the collider out of every query until a sound pose comes back.
    world.setPose(good, at(nan));
    world.overlapSphere({0.f, 0.f, 0.f}, 0.5f, {}, ids);
    EXPECT_TRUE(ids.empty());
    world.setPose(good, at({0.f, 0.f, 0.f}));
    world.overlapSphere({0.f, 0.f, 0.f}, 0.5f, {}, ids);
    EXPECT_EQ(ids.size(), 1u);
}

TEST_F(CollisionWorldTest, RaycastFindsNearestAndRaycastAllListsEachColliderOnce) {
    const ColliderId nearBox = world.create(descOf(ColliderShape::box(Vec3(0.5f))), at({3.f, 0.f, 0.f}));
    const ColliderId trigger = world.create(descOf(ColliderShape::sphere(0.5f), true), at({6.f, 0.f, 0.f}));
    auto mesh = std::make_shared<TriangleMesh>();
    // Two triangles facing -x at x = 10, and two more at x = 12 in the same mesh.
    mesh->vertices = {{10.f, -5.f, -5.f}, {10.f, 5.f, -5.f}, {10.f, 0.f, 5.f},
                      {12.f, -5.f, -5.f}, {12.f, 5.f, -5.f}, {12.f, 0.f, 5.f}};
    // Six indices give one triangle at x = 10 and one at x = 12, so a ray along x crosses this one
    // collider twice.
    mesh->indices = {0, 1, 2, 3, 4, 5};
    const ColliderId map = world.create(descOf(ColliderShape::triangles(mesh), false, layers::StaticObjects), at({}));

    // The direction has length 2 on purpose. The expected distance is 3 - 0.5 = 2.5 in world
    // units, so the ray must be normalised first; measured in multiples of the direction it would
    // be 1.25.
    auto hit = world.raycast({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, 100.f, {});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearBox);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-3f);

    std::vector<QueryHit> all;
    world.raycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 100.f, {}, all);
    // Three entries for four surfaces met: the mesh appears once, with its nearer crossing at 10.
    // The trigger is listed because the default filter lets triggers through. Creation order and
    // distance order agree in this scene, so the test does not tell which one sorts the list.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, nearBox);
    EXPECT_EQ(all[1].collider, trigger);
    EXPECT_EQ(all[2].collider, map);
    EXPECT_NEAR(all[2].distance, 10.f, 1e-3f);

    QueryFilter skip;
    skip.ignore = nearBox;
    skip.triggers = TriggerQuery::Ignore;
    // With the box ignored by id and the trigger by kind, the mesh at x = 10 is next in line. The
    // same ray cut to length 9 ends before it, so nothing is left to hit.
    hit = world.raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 100.f, skip);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, map);
    hit = world.raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 9.f, skip);
    EXPECT_FALSE(hit);
}

TEST_F(CollisionWorldTest, SweepsStopAtTheFirstContactAndHonourTheFilter) {
    const ColliderId wall = world.create(descOf(ColliderShape::box({0.5f, 5.f, 5.f})), at({5.f, 0.f, 0.f}));
    const ColliderId other = world.create(descOf(ColliderShape::capsule(0.5f, 2.f)), at({2.f, 0.f, 0.f}));
    world.create(descOf(ColliderShape::plane()), at({0.f, -1.f, 0.f}));

    // The sphere and the upright capsule both have radius 0.5, so with centres 2 apart they touch
    // after 2 - 0.5 - 0.5 = 1. The normal points from the struck collider back towards the mover.
    auto hit = world.sweepSphere({0.f, 0.f, 0.f}, 0.5f, {1.f, 0.f, 0.f}, 10.f, {});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, other);
    EXPECT_NEAR(hit->distance, 1.f, 0.02f);
    EXPECT_NEAR(hit->normal.x, -1.f, 0.02f);

    QueryFilter throughCharacters;
    // The accept callback turns one collider away by id. The sweep has to carry on to the wall
    // behind it and not end on the refused contact.
    throughCharacters.accept = [&](ColliderId id) { return id != other; };
    hit = world.sweepCapsule({0.f, 0.5f, 0.f}, identityQuat(), 0.5f, 2.f, {1.f, 0.f, 0.f}, 10.f, throughCharacters);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    // The wall's near face is at x = 5 - 0.5 = 4.5, and the capsule's radius of 0.5 leaves 4.
    EXPECT_NEAR(hit->distance, 4.f, 0.02f);
    EXPECT_NEAR(hit->normal.x, -1.f, 0.02f);

    // Resting on the floor (capsule bottom at y = -0.99): sliding along it is free, falling is not.
    hit = world.sweepCapsule({-3.f, 0.01f, 0.f}, identityQuat(), 0.5f, 2.f, {0.f, 0.f, 1.f}, 3.f, throughCharacters);
    EXPECT_FALSE(hit);
    // The height of 2 includes the round ends, so the bottom starts at 0.5 - 1 = -0.5 and falls
    // 0.5 to the plane at y = -1. Starting at x = -3 keeps the wall out of the way.
    hit = world.sweepCapsule({-3.f, 0.5f, 0.f}, identityQuat(), 0.5f, 2.f, {0.f, -1.f, 0.f}, 3.f, throughCharacters);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 0.5f, 0.02f);
    EXPECT_NEAR(hit->normal.y, 1.f, 0.02f);
    EXPECT_NEAR(hit->point.y, -1.f, 0.02f);
}

// Boxes are swept in closed form, triangles by the backend's cast: a box and the same box made of
// twelve triangles must answer every capsule sweep alike (hit or miss, distance, facing).
TEST(CollisionWorldBoxSweep, ABoxAnswersLikeTheSameBoxMadeOfTriangles) {
    const Vec3 half(1.5f, 0.75f, 2.f);
    const Quat turn = glm::angleAxis(glm::radians(30.f), kUp);
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z));
    // Two triangles for each of the six faces, wound counter-clockwise seen from outside. Taking
    // 0, 2, 1 as an example, the edges run along +y and +x and their cross product points to -z,
    // out of the box. Keep the winding when changing a face.
    mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    ColliderPose pose = at({2.f, 0.5f, -1.f});
    pose.rotation = turn;
    CollisionWorld boxWorld, meshWorld;
    boxWorld.create(descOf(ColliderShape::box(half)), pose);
    meshWorld.create(descOf(ColliderShape::triangles(mesh)), pose);

    uint32_t state = 12345;
    // A small generator with its own state, so the sweeps do not depend on a library's
    // distribution. The unsigned product wraps by definition, and the top 24 bits fit a float
    // exactly, giving a fraction from 0 to just under 1 that is stretched over lo to hi.
    auto next = [&](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
    };
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const Vec3 from(next(-6.f, 10.f), next(-4.f, 5.f), next(-8.f, 6.f));
        // Targets are spread slightly wider than the box, whose half extents are 1.5, 0.75 and 2,
        // so some sweeps graze or pass it. The length is then varied by up to 1 either way, so
        // that some stop short.
        const Vec3 target = pose.position + Vec3(next(-2.f, 2.f), next(-1.f, 1.f), next(-2.5f, 2.5f));
        const Vec3 dir = glm::normalize(target - from);
        const float length = glm::length(target - from) + next(-1.f, 1.f);
        const Quat upright = glm::angleAxis(next(0.f, 6.28f), kUp);
        // The triangles are hollow: a start inside the box is no case for them.
        std::vector<Penetration> inside;
        boxWorld.penetrationsCapsule(from, upright, 0.4f, 1.8f, {}, inside);
        if (!inside.empty()) continue;
        const auto a = boxWorld.sweepCapsule(from, upright, 0.4f, 1.8f, dir, length, {});
        const auto b = meshWorld.sweepCapsule(from, upright, 0.4f, 1.8f, dir, length, {});
        SCOPED_TRACE(testing::Message() << "sweep " << i);
        // The two methods may differ by a hair, so one can report a contact at the very end of the
        // sweep that the other just misses. The single distance there is must then lie within 0.02
        // of the full length; a hit anywhere earlier fails.
        if (a.has_value() != b.has_value()) {
            // Only a sweep that ends right at the surface may differ.
            const float d = a ? a->distance : b->distance;
            EXPECT_NEAR(d, length, 0.02f);
            continue;
        }
        if (!a) continue;
        ++hits;
        EXPECT_NEAR(a->distance, b->distance, 0.02f);
        // Just the facing is compared, not the exact normal: each must point against the motion.
        // At an edge or corner the two methods may fairly choose different normals.
        EXPECT_LT(glm::dot(a->normal, dir), 0.f);
        EXPECT_LT(glm::dot(b->normal, dir), 0.f);
    }
    // Starts inside the box and shared misses are skipped above, so without this floor the test
    // could pass while comparing almost nothing.
    EXPECT_GT(hits, 150);
}

TEST(CollisionWorldBoxSweep, ATiltedCapsuleAndOtherShapesStillMeetBoxes) {
    CollisionWorld world;
    const ColliderId wall = world.create(descOf(ColliderShape::box({0.5f, 5.f, 5.f})), at({5.f, 0.f, 0.f}));
    // Lying along x the capsule reaches 1 ahead of its centre; tilted by 45 degrees, 0.5 + 0.5 * cos 45.
    const Quat lying = glm::angleAxis(glm::radians(90.f), Vec3(0.f, 0.f, 1.f));
    const Quat tilted = glm::angleAxis(glm::radians(45.f), Vec3(0.f, 0.f, 1.f));
    auto hit = world.sweepCapsule({0.f, 0.f, 0.f}, lying, 0.5f, 2.f, {1.f, 0.f, 0.f}, 10.f, {});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 3.5f, 0.02f);
    hit = world.sweepCapsule({0.f, 0.f, 0.f}, tilted, 0.5f, 2.f, {1.f, 0.f, 0.f}, 10.f, {});
    ASSERT_TRUE(hit);
    // The straight part of the capsule is 2 - 2 * 0.5 = 1 long, so half of it, leaning at 45
    // degrees, adds about 0.354 ahead of the centre. From the wall face at 4.5 that leaves about
    // 3.646.
    EXPECT_NEAR(hit->distance, 4.5f - 0.5f - 0.5f * std::cos(glm::radians(45.f)), 0.02f);
    EXPECT_NEAR(hit->normal.x, -1.f, 0.02f);
    // Overlapping the wall a little: moving off it or along it is no contact, into it stops at once.
    EXPECT_FALSE(world.sweepSphere({4.01f, 0.f, 0.f}, 0.5f, {-1.f, 0.f, 0.f}, 2.f, {}));
    EXPECT_FALSE(world.sweepSphere({4.01f, 0.f, 0.f}, 0.5f, {0.f, 0.f, 1.f}, 2.f, {}));
    hit = world.sweepSphere({4.01f, 0.f, 0.f}, 0.5f, {1.f, 0.f, 0.f}, 2.f, {});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 0.f);
}

// A neighbourhood's list follows the leaves that move, enter and leave its region in place; it
// must stay what a fresh walk of the region gathers, members and order alike (a debug build
// checks that list at every beginLocal), and every answer inside it what a full pass gives.
TEST(CollisionWorldBroadphase, NeighbourhoodsFollowingRandomMovesAnswerLikeAFullPass) {
    CollisionWorld world;
    std::mt19937 random(27);
    std::uniform_real_distribution<float> coordinate(-12.f, 12.f);
    std::uniform_real_distribution<float> nudge(-0.6f, 0.6f);
    std::uniform_int_distribution<int> action(0, 9);
    auto randomPoint = [&] { return Vec3(coordinate(random), 0.f, coordinate(random)); };
    std::vector<ColliderId> bodies;
    std::vector<Vec3> places;
    for (int i = 0; i < 60; ++i) {
        places.push_back(randomPoint());
        bodies.push_back(world.create(descOf(ColliderShape::sphere(0.4f)), at(places.back())));
    }
    std::vector<NeighbourhoodId> hoods;
    std::vector<Vec3> centres;
    for (int i = 0; i < 8; ++i) {
        hoods.push_back(world.openNeighbourhood());
        centres.push_back(randomPoint());
    }
    QueryFilter solids;
    solids.triggers = TriggerQuery::Ignore;
    std::vector<ColliderId> local;
    std::vector<ColliderId> full;
    // Each round changes six bodies and then lets each neighbourhood drift by at most 0.3 per
    // axis, so a region mostly keeps its members from one round to the next while some come and go
    // at its border.
    for (int round = 0; round < 400; ++round) {
        for (int k = 0; k < 6; ++k) {
            const size_t which = random() % bodies.size();
            const int a = action(random);
            if (a == 0) {  // leaves the world, and another comes in somewhere
                // Destroying before creating lets the new collider take the freed slot. Slot order
                // and creation order can then part, which a list kept up to date in place has to
                // cope with.
                world.destroy(bodies[which]);
                places[which] = randomPoint();
                bodies[which] = world.create(descOf(ColliderShape::sphere(0.4f)), at(places[which]));
            } else if (a == 1) {  // jumps far
                places[which] = randomPoint();
                world.setPose(bodies[which], at(places[which]));
            } else {  // walks a little
                places[which] += Vec3(nudge(random), 0.f, nudge(random));
                world.setPose(bodies[which], at(places[which]));
            }
        }
        for (size_t h = 0; h < hoods.size(); ++h) {
            centres[h] += Vec3(nudge(random), 0.f, nudge(random)) * 0.5f;
            const Vec3 c = centres[h];
            // The query sphere of radius 1.5 fits inside the box of half size 2, so the gathered
            // candidates can answer it alone. The same query after endLocal is the yardstick.
            // ASSERT stops at the first difference, and the seed makes that round come up again.
            world.beginLocal(hoods[h], Aabb{c - Vec3(2.f), c + Vec3(2.f)}, 0.5f);
            world.overlapSphere(c, 1.5f, solids, local);
            world.endLocal();
            world.overlapSphere(c, 1.5f, solids, full);
            ASSERT_EQ(local, full) << "round " << round << ", neighbourhood " << h;
        }
    }
}

// Characters' capsules marked, unmarked, moved, destroyed and made again at random: a query that
// skips characters answers as the full pass without them (never offering one to its filter), and
// the neighbourhoods, skipping them or not, answer as a full pass does.
TEST(CollisionWorldBroadphase, QueriesSkippingCharactersAnswerLikeAFullPassWithoutThem) {
    CollisionWorld world;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-8.f, 8.f);
    std::uniform_real_distribution<float> nudge(-0.6f, 0.6f);
    std::uniform_int_distribution<int> action(0, 9);
    auto randomPoint = [&] { return Vec3(coordinate(random), 0.f, coordinate(random)); };
    std::vector<ColliderId> bodies;
    std::vector<bool> marked;
    std::vector<Vec3> places;
    for (int i = 0; i < 40; ++i) {
        places.push_back(randomPoint());
        bodies.push_back(world.create(descOf(ColliderShape::sphere(0.4f)), at(places.back())));
        marked.push_back(i % 2 == 0);
        world.setCharacter(bodies.back(), marked.back());
    }
    std::vector<NeighbourhoodId> hoods;
    std::vector<Vec3> centres;
    for (int i = 0; i < 6; ++i) {
        hoods.push_back(world.openNeighbourhood());
        centres.push_back(randomPoint());
    }
    // Looks the id up in the test's own record, so the expected answer never comes from the world
    // being tested. An id that is not found counts as unmarked. The cast to bool gives both
    // returns one type, since vector<bool> hands out a proxy object.
    auto isMarked = [&](ColliderId id) {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i] == id) return bool(marked[i]);
        return false;
    };
    int offeredMarked = 0;
    QueryFilter skipping;
    skipping.triggers = TriggerQuery::Ignore;
    skipping.skipCharacters = true;
    // It counts the marked ids offered and accepts everything. Characters can therefore be missing
    // from an answer only because skipCharacters kept them out, not because this callback refused
    // them.
    skipping.accept = [&](ColliderId id) {
        offeredMarked += isMarked(id);
        return true;
    };
    QueryFilter all;
    all.triggers = TriggerQuery::Ignore;
    std::vector<ColliderId> local, full, unskipped;
    for (int round = 0; round < 300; ++round) {
        for (int k = 0; k < 5; ++k) {
            const size_t which = random() % bodies.size();
            const int a = action(random);
            if (a == 0) {  // leaves the world; its slot's next record starts unmarked
                world.destroy(bodies[which]);
                places[which] = randomPoint();
                bodies[which] = world.create(descOf(ColliderShape::sphere(0.4f)), at(places[which]));
                marked[which] = false;
            } else if (a == 1) {
                marked[which] = !marked[which];
                world.setCharacter(bodies[which], marked[which]);
            } else {
                places[which] += Vec3(nudge(random), 0.f, nudge(random));
                world.setPose(bodies[which], at(places[which]));
            }
        }
        for (size_t h = 0; h < hoods.size(); ++h) {
            centres[h] += Vec3(nudge(random), 0.f, nudge(random)) * 0.5f;
            const Vec3 c = centres[h];
            // Even neighbourhoods are opened skipping characters and odd ones are not, and each is
            // asked with both filters. The hard pairing is a region that skips them under a filter
            // that wants them: the answer must still contain the characters.
            const bool hoodSkips = h % 2 == 0;
            for (const QueryFilter* f : {&skipping, &all}) {
                world.beginLocal(hoods[h], Aabb{c - Vec3(2.f), c + Vec3(2.f)}, 0.5f, hoodSkips);
                world.overlapSphere(c, 1.5f, *f, local);
                world.endLocal();
                world.overlapSphere(c, 1.5f, *f, full);
                ASSERT_EQ(local, full) << "round " << round << ", neighbourhood " << h;
            }
            world.overlapSphere(c, 1.5f, all, unskipped);
            // Removing the marked ids keeps the others in order, so the comparison covers order as
            // well as members. A skipping query must equal the plain answer with the characters
            // struck out.
            std::erase_if(unskipped, isMarked);
            world.overlapSphere(c, 1.5f, skipping, full);
            ASSERT_EQ(full, unskipped) << "round " << round;
            // The ray starts 3 before the centre and runs 6, straight through the region. It feeds
            // the same counter through its filter, so the final check for zero covers rays as well
            // as overlaps.
            const std::optional<QueryHit> ray = world.raycast(c + Vec3(0.f, 0.f, -3.f), {0.f, 0.f, 1.f}, 6.f, skipping);
            ASSERT_TRUE(!ray || !isMarked(ray->collider));
        }
    }
    EXPECT_EQ(offeredMarked, 0);
}

// The broadphase keeps map-sized records apart, triggers in their own tree and a local region's
// candidates for a character's step: none of that may change an answer.
TEST(CollisionWorldBroadphase, LocalRegionsTriggerFlipsAndLargeRecordsAnswerLikeAFullPass) {
    CollisionWorld world;
    const ColliderId floor = world.create(descOf(ColliderShape::box({165.f, 0.5f, 165.f})), at({0.f, -0.5f, 0.f}));
    const ColliderId wall = world.create(descOf(ColliderShape::box({0.5f, 2.f, 3.f})), at({3.f, 1.f, 0.f}));
    const ColliderId pickUp = world.create(descOf(ColliderShape::sphere(0.5f), true), at({1.5f, 1.f, 0.f}));
    QueryFilter solids;
    solids.triggers = TriggerQuery::Ignore;
    const Vec3 from(0.f, 1.f, 0.f);
    // The capsule is 1.8 tall and centred at y = 1, so its bottom is at 0.1, while the floor's top
    // is at -0.5 + 0.5 = 0. Falling therefore ends after 0.1.
    auto sweepDown = [&] { return world.sweepCapsule(from, identityQuat(), 0.4f, 1.8f, {0.f, -1.f, 0.f}, 1.f, solids); };
    auto sweepAhead = [&] { return world.sweepCapsule(from, identityQuat(), 0.4f, 1.8f, {1.f, 0.f, 0.f}, 5.f, solids); };

    const NeighbourhoodId hood = world.openNeighbourhood();
    world.beginLocal(hood, Aabb{Vec3(-3.f), Vec3(3.f)}, 0.5f);
    auto down = sweepDown();
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, floor);
    EXPECT_NEAR(down->distance, 0.1f, 1e-3f);
    auto ahead = sweepAhead();  // reaches past the region: its own pass
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->collider, wall);
    // Created and moved into the region while it is in use: seen at once.
    const ColliderId post = world.create(descOf(ColliderShape::box({0.2f, 1.f, 0.2f})), at({20.f, 1.f, 0.f}));
    world.setPose(post, at({1.f, 1.f, 0.f}));
    // The post's near face is at 1 - 0.2 = 0.8, so the capsule of radius 0.4 meets it after 0.4.
    // The sweep's end at x = 1.4 stays inside the region, and the wall's face at 2.5 is out of
    // reach.
    ahead = world.sweepCapsule(from, identityQuat(), 0.4f, 1.8f, {1.f, 0.f, 0.f}, 1.f, solids);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->collider, post);
    world.destroy(post);
    EXPECT_FALSE(world.sweepCapsule(from, identityQuat(), 0.4f, 1.8f, {1.f, 0.f, 0.f}, 1.f, solids));
    world.endLocal();

    // Kept to the next step: what moved into it since, far or by a little, is seen.
    const ColliderId crate = world.create(descOf(ColliderShape::box({0.2f, 1.f, 0.2f})), at({1.f, 1.f, 0.f}));
    world.beginLocal(hood, Aabb{Vec3(-3.f), Vec3(3.f)}, 0.5f);
    ahead = world.sweepCapsule(from, identityQuat(), 0.4f, 1.8f, {1.f, 0.f, 0.f}, 1.f, solids);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->collider, crate);
    world.endLocal();
    // A move this small could be missed by anything that just tracks leaves. The expected distance
    // of 1.1 - 0.2 - 0.4 = 0.5 shows that the candidate's current pose is used, not the one from
    // the previous step.
    world.setPose(crate, at({1.1f, 1.f, 0.f}));  // within its leaf
    world.beginLocal(hood, Aabb{Vec3(-3.f), Vec3(3.f)}, 0.5f);
    ahead = world.sweepCapsule(from, identityQuat(), 0.4f, 1.8f, {1.f, 0.f, 0.f}, 1.f, solids);
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->distance, 1.1f - 0.2f - 0.4f, 1e-3f);
    world.endLocal();
    world.setPose(crate, at({30.f, 1.f, 0.f}));  // out of its leaf and of the region
    world.beginLocal(hood, Aabb{Vec3(-3.f), Vec3(3.f)}, 0.5f);
    EXPECT_FALSE(world.sweepCapsule(from, identityQuat(), 0.4f, 1.8f, {1.f, 0.f, 0.f}, 1.f, solids));
    world.endLocal();
    world.closeNeighbourhood(hood);
    world.closeNeighbourhood(hood);  // stale: ignored
    // Beginning with a closed id must neither fail nor bring the old list back. The queries and
    // the endLocal that follow work as usual, so a caller need not treat this case apart.
    world.beginLocal(hood, Aabb{Vec3(-3.f), Vec3(3.f)}, 0.5f);  // stale: every query its own pass
    EXPECT_FALSE(world.sweepCapsule(from, identityQuat(), 0.4f, 1.8f, {1.f, 0.f, 0.f}, 1.f, solids));
    world.endLocal();
    world.destroy(crate);

    // A trigger turned solid blocks traces and leaves the trigger lists; turned back, it does not.
    std::vector<ColliderId> near;
    // The pick-up ends at x = 2 and the wall begins at 2.5, so there is no trigger for the wall to
    // meet.
    world.triggersNear(wall, near);
    EXPECT_TRUE(near.empty());
    world.setTrigger(pickUp, false);
    ahead = sweepAhead();
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->collider, pickUp);
    world.setTrigger(pickUp, true);
    ahead = sweepAhead();
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->collider, wall);
    std::vector<ColliderId> ids;
    world.overlapSphere({1.5f, 1.f, 0.f}, 0.1f, {}, ids);
    EXPECT_EQ(ids, (std::vector<ColliderId>{pickUp}));

    // A record that grows to map size (and back) is still met by every kind of query.
    world.setShape(wall, ColliderShape::box({0.5f, 2.f, 100.f}));
    auto ray = world.raycast({0.f, 1.f, 90.f}, {1.f, 0.f, 0.f}, 10.f, solids);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, wall);
    world.overlapSphere({3.f, 1.f, -90.f}, 0.1f, {}, ids);
    EXPECT_EQ(ids, (std::vector<ColliderId>{wall}));
    // Shrinking must undo everything that growing did: the ray at z = 90 has to miss again, while
    // the one at z = 0 still finds the wall.
    world.setShape(wall, ColliderShape::box({0.5f, 2.f, 3.f}));
    EXPECT_FALSE(world.raycast({0.f, 1.f, 90.f}, {1.f, 0.f, 0.f}, 10.f, solids));
    ray = world.raycast({0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, 10.f, solids);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, wall);
    ray = world.raycast({50.f, 5.f, 50.f}, {0.f, -1.f, 0.f}, 10.f, solids);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, floor);
}

TEST_F(CollisionWorldTest, PenetrationsGiveTheWayOut) {
    const ColliderId wall = world.create(descOf(ColliderShape::box({0.5f, 5.f, 5.f})), at({1.f, 0.f, 0.f}));
    world.create(descOf(ColliderShape::sphere(0.5f), true), at({0.f, 0.f, 0.f}));
    std::vector<Penetration> pens;
    QueryFilter solid;
    solid.triggers = TriggerQuery::Ignore;
    // The capsule's front is at 0.2 + 0.5 = 0.7 and the wall's face at 0.5, which gives a depth of
    // 0.2. The normal is the direction in which the capsule has to move to get out. The trigger at
    // the origin overlaps as well, but the filter drops it.
    world.penetrationsCapsule({0.2f, 0.f, 0.f}, identityQuat(), 0.5f, 2.f, solid, pens);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].collider, wall);
    EXPECT_NEAR(pens[0].depth, 0.2f, 0.02f);
    EXPECT_NEAR(pens[0].normal.x, -1.f, 0.02f);

    // Sunk 0.1 into a plane and into a map mesh: both push straight up.
    CollisionWorld ground;
    const ColliderId plane = ground.create(descOf(ColliderShape::plane()), at({0.f, 0.f, 0.f}));
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-5.f, 10.f, -5.f}, {5.f, 10.f, -5.f}, {0.f, 10.f, 5.f}};
    mesh->indices = {0, 1, 2};
    const ColliderId map = ground.create(descOf(ColliderShape::triangles(mesh)), at({}));
    struct Case {
        float bottom;
        ColliderId expected;
    };
    // The centre is the bottom plus half the height of 2, so a bottom at -0.1 puts it at 0.9. The
    // surfaces are 10 apart and the capsule is 2 tall, so each case can meet just one of them.
    for (const Case c : {Case{-0.1f, plane}, Case{9.9f, map}}) {
        ground.penetrationsCapsule({0.f, c.bottom + 1.f, 0.f}, identityQuat(), 0.5f, 2.f, solid, pens);
        ASSERT_EQ(pens.size(), 1u);
        EXPECT_EQ(pens[0].collider, c.expected);
        EXPECT_NEAR(pens[0].depth, 0.1f, 0.02f);
        EXPECT_NEAR(pens[0].normal.y, 1.f, 0.02f);
    }
}

TEST_F(CollisionWorldTest, ContactsOfARecordAndTheTriggerList) {
    const ColliderId t1 = world.create(descOf(ColliderShape::sphere(1.f), true), at({0.f, 0.f, 0.f}));
    const ColliderId a = world.create(descOf(ColliderShape::capsule(0.5f, 2.f)), at({1.f, 0.f, 0.f}));
    const ColliderId t2 = world.create(descOf(ColliderShape::box(Vec3(1.f)), true), at({10.f, 0.f, 0.f}));
    const ColliderId b = world.create(descOf(ColliderShape::sphere(0.5f)), at({-1.2f, 0.f, 0.f}));

    // Asks with the collider's own shape and pose, and the collider itself is not in the answer.
    // The sphere b is 1.2 away with radii adding up to 1.5, so it touches.
    world.contacts(t1, {}, ids);
    EXPECT_EQ(ids, (std::vector<ColliderId>{a, b}));
    world.contacts(t2, {}, ids);
    EXPECT_TRUE(ids.empty());
    world.triggers(ids);
    EXPECT_EQ(ids, (std::vector<ColliderId>{t1, t2}));
    world.setEnabled(t1, false);
    world.triggers(ids);
    EXPECT_EQ(ids, (std::vector<ColliderId>{t2}));
    // The shapes still overlap, but a disabled collider has no contacts even when it is the one
    // being asked about.
    world.contacts(t1, {}, ids);
    EXPECT_TRUE(ids.empty());
    const Aabb box = world.bounds(t2);
    EXPECT_NEAR(box.min.x, 9.f, 1e-3f);
    EXPECT_NEAR(box.max.y, 1.f, 1e-3f);
}

}  // namespace
}  // namespace engine
