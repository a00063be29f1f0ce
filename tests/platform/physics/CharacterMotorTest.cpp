/*
 * Steps a character motor through small worlds and checks its position, velocity, grounding and
 * calls to its controller. In each step the motor sweeps its capsule through the world it is given
 * and asks the attached Walker what to do about velocity, rotation and the colliders it meets. The
 * first group uses planes, each given by a normal and a point, so that expected positions can be
 * worked out by hand. The second uses boxes, triangles and other characters in a collision world,
 * where the test copies the motor's position to its collider after each step.
 */
#include "platform/physics/CharacterMotor.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/CollisionWorld.h"
#include "platform/physics/CollisionWorldTrace.h"
#include "platform/physics/PlaneWorld.h"
#include "platform/physics/Walker.h"

namespace engine {
namespace {

using testing::PlaneWorld;
using testing::Walker;

// Seconds per step, so 50 steps make one second.
constexpr float kDt = 0.02f;

// Starts each test with a motor above a floor at y = 0 and a walker that steers it. A test adds
// its own walls.
class MotorOnPlanes : public ::testing::Test {
protected:
    MotorOnPlanes() : walker(motor) { floor = world.add(kUp, Vec3(0.f)); }

    void run(float seconds) {
        // The quotient is rounded because a float division can fall just below a whole number, and
        // cutting it off would lose a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) motor.step(kDt, world);
    }

    PlaneWorld world;
    CharacterMotor motor;
    // Must stay declared after the motor: members are built in the order of declaration, and the
    // walker attaches to the motor while it is built.
    Walker walker;
    ColliderId floor;
};

TEST_F(MotorOnPlanes, WalksOnTheFloorAtTheTargetSpeed) {
    walker.rules.input = {1.f, 0.f, 0.f};
    run(1.f);
    EXPECT_TRUE(motor.grounding().isStableOnGround);
    EXPECT_FALSE(motor.grounding().snappingPrevented);
    EXPECT_NEAR(motor.grounding().groundNormal.y, 1.f, 1e-4f);
    EXPECT_EQ(motor.grounding().groundCollider, floor);
    EXPECT_NEAR(motor.velocity().x, 5.f, 0.01f);
    // At 5 m/s a full second would cover 5 m; the margin allows for getting up to speed.
    EXPECT_GT(motor.position().x, 4.5f);
    EXPECT_NEAR(motor.position().y, 0.f, 2.f * motor.settings().skinWidth);
    EXPECT_NEAR(motor.position().z, 0.f, 1e-4f);
}

TEST_F(MotorOnPlanes, StopsAtAWallAndSlidesAlongIt) {
    // The normal points at the character, so the free side is x below 3.
    const ColliderId wall = world.add({-1.f, 0.f, 0.f}, {3.f, 0.f, 0.f});
    const float stop = 3.f - motor.settings().radius;

    walker.rules.input = {1.f, 0.f, 0.f};
    run(2.f);
    EXPECT_NEAR(motor.position().x, stop, 2.f * motor.settings().skinWidth);
    // No tolerance on this side: the small gap the motor keeps must lie in front of the wall,
    // never inside it.
    EXPECT_LE(motor.position().x, stop);
    EXPECT_NEAR(motor.velocity().x, 0.f, 1e-3f);
    EXPECT_NEAR(motor.position().z, 0.f, 1e-4f);
    // Asserted, not just expected, because the next line reads the last element.
    ASSERT_FALSE(walker.movementHits.empty());
    EXPECT_EQ(walker.movementHits.back(), wall);

    // Into the wall at 45 degrees: blocked in x, the along-wall part goes on.
    walker.rules.input = glm::normalize(Vec3(1.f, 0.f, 1.f));
    // The part along the wall is 5 * sqrt(0.5), about 3.5 m/s, so one second brings the character
    // past 2.5 even with some time to speed up.
    run(1.f);
    EXPECT_LE(motor.position().x, stop);
    EXPECT_GT(motor.position().z, 2.5f);
    EXPECT_NEAR(motor.velocity().z, 5.f * std::sqrt(0.5f), 0.05f);
    EXPECT_NEAR(motor.position().y, 0.f, 2.f * motor.settings().skinWidth);
}

TEST_F(MotorOnPlanes, StopsInACornerWithoutJitter) {
    world.add({-1.f, 0.f, 0.f}, {3.f, 0.f, 0.f});
    world.add({0.f, 0.f, -1.f}, {0.f, 0.f, 3.f});
    walker.rules.input = glm::normalize(Vec3(1.f, 0.f, 1.f));
    run(2.f);
    // Taken while the input still presses into the corner. Another 25 steps of pressing must not
    // move the character by more than a tenth of a millimetre.
    const Vec3 settled = motor.position();
    run(0.5f);
    EXPECT_NEAR(glm::length(motor.position() - settled), 0.f, 1e-4f);
    EXPECT_LE(motor.position().x, 2.5f);
    EXPECT_LE(motor.position().z, 2.5f);
}

TEST_F(MotorOnPlanes, FallsAndLands) {
    motor.setPosition({0.f, 5.f, 0.f});
    // One step falls far less than 5 m, so the ground must still be out of reach.
    motor.step(kDt, world);
    EXPECT_FALSE(motor.grounding().foundAnyGround);
    // With a gravity of 30, 5 m take about 0.6 s, which leaves plenty of time to come to rest.
    run(2.f);
    EXPECT_TRUE(motor.grounding().isStableOnGround);
    EXPECT_NEAR(motor.position().y, 0.f, 2.f * motor.settings().skinWidth);
    EXPECT_GE(motor.position().y, 0.f);
    EXPECT_NEAR(motor.velocity().y, 0.f, 1e-3f);
}

TEST_F(MotorOnPlanes, IsPushedUpThenComesBackDown) {
    // The character has to stand first, so that leaving the ground is the work of the push.
    run(0.2f);
    ASSERT_TRUE(motor.grounding().isStableOnGround);
    walker.rules.push = {0.f, 8.f, 0.f};
    float highest = 0.f;
    bool leftGround = false;
    for (int i = 0; i < 100; ++i) {
        motor.step(kDt, world);
        highest = std::max(highest, motor.position().y);
        // Collected at each step, because by the end of the loop the character has landed and its
        // grounding no longer shows the flight.
        leftGround = leftGround || !motor.grounding().foundAnyGround;
    }
    EXPECT_TRUE(leftGround);
    EXPECT_GT(highest, 0.8f);  // v^2 / 2g = 64 / 60, less the first step's gravity
    EXPECT_TRUE(motor.grounding().isStableOnGround);
    EXPECT_NEAR(motor.position().y, 0.f, 2.f * motor.settings().skinWidth);
}

TEST_F(MotorOnPlanes, WithoutLeaveGroundAnUpwardPushIsSnappedBack) {
    run(0.2f);
    Vec3 v = motor.velocity();
    // 3 m/s for one step of 0.02 s is a rise of 0.06, just below the 0.07 allowed further down.
    // Two steps of rising without a snap would exceed it.
    v.y = 3.f;
    motor.setVelocity(v);
    for (int i = 0; i < 20; ++i) {
        motor.step(kDt, world);
        EXPECT_TRUE(motor.grounding().isStableOnGround);
        EXPECT_LT(motor.position().y, 0.07f);  // never more than one step's rise above the floor
    }
    EXPECT_NEAR(motor.position().y, 0.f, 2.f * motor.settings().skinWidth);
}

TEST_F(MotorOnPlanes, WalkableSlopeIsClimbedAndSteepOneBlocks) {
    struct Case {
        float slopeDegrees;
        bool climbs;
    };
    for (const Case c : {Case{30.f, true}, Case{70.f, false}}) {
        SCOPED_TRACE(c.slopeDegrees);
        PlaneWorld w;
        w.add(kUp, Vec3(0.f));
        // The normal (-sin a, cos a) leans back towards the character. At 30 degrees the surface
        // rises by about 0.58 per metre, so x = 5 is roughly 1.7 up.
        const float a = glm::radians(c.slopeDegrees);
        // Rises along +x from x = 2.
        w.add({-std::sin(a), std::cos(a), 0.f}, {2.f, 0.f, 0.f});
        // World, motor and walker are new for each slope, so no speed or position carries over.
        // This walker hides the fixture's, which has no part here.
        CharacterMotor m;
        Walker walker(m);
        walker.rules.input = {1.f, 0.f, 0.f};
        for (int i = 0; i < 150; ++i) m.step(kDt, w);
        if (c.climbs) {
            EXPECT_GT(m.position().x, 5.f);
            EXPECT_GT(m.position().y, 1.5f);
            EXPECT_TRUE(m.grounding().isStableOnGround);
        } else {
            // The foot of the slope is at x = 2, and the centre of the capsule must not even get
            // that far.
            EXPECT_LT(m.position().x, 2.f);
            EXPECT_LT(m.position().y, 0.1f);
        }
    }
}

TEST_F(MotorOnPlanes, InvalidCollidersArePassedThrough) {
    const ColliderId ghost = world.add({-1.f, 0.f, 0.f}, {3.f, 0.f, 0.f});
    walker.passThrough = {ghost};
    walker.rules.input = {1.f, 0.f, 0.f};
    run(2.f);
    // Two seconds at 5 m/s allow 10 m, while a wall that blocked would hold the character at 2.5.
    EXPECT_GT(motor.position().x, 8.f);
    EXPECT_TRUE(walker.movementHits.empty());
}

// The controller hears of colliders through the motor's lookup: one it does not name (in the game,
// one of the character's own) is passed through without asking; a named one is judged once a step,
// however many traces meet it.
TEST_F(MotorOnPlanes, UnnamedCollidersArePassedThroughUnaskedAndNamedOnesAreJudgedOnceAStep) {
    const ColliderId own = world.add({-1.f, 0.f, 0.f}, {3.f, 0.f, 0.f});
    walker.unnamed = {own};
    walker.rules.input = {1.f, 0.f, 0.f};
    run(2.f);
    EXPECT_GT(motor.position().x, 8.f);
    EXPECT_TRUE(walker.movementHits.empty());
    EXPECT_TRUE(walker.overlaps.empty());
    // Drops the entries of the run so far; only the colliders judged in the next step are
    // compared.
    walker.judged.clear();
    // The world's count keeps growing, so the sweeps of a single step are the difference from this
    // value.
    const int sweeps = world.sweeps;
    motor.step(kDt, world);
    EXPECT_GT(world.sweeps - sweeps, 1);  // the floor is met by more than one trace
    // The full list is compared: the floor appears once despite several sweeps, and the unnamed
    // collider is absent.
    EXPECT_EQ(walker.judged, std::vector<ColliderId>{floor});
}

TEST_F(MotorOnPlanes, RecoversFromAnOverlapAndReportsIt) {
    const ColliderId wall = world.add({-1.f, 0.f, 0.f}, {3.f, 0.f, 0.f});
    motor.setPosition({2.8f, 0.f, 0.f});  // teleported half into the wall
    motor.step(kDt, world);
    // The capsule started 0.3 m deep, at 2.8 + 0.5 against a wall at 3, and has to be clear of it
    // after a single step.
    EXPECT_LE(motor.position().x, 2.5f);
    EXPECT_EQ(walker.overlaps, std::vector<ColliderId>{wall});
}

TEST_F(MotorOnPlanes, CallsTheControllerInSlotOrder) {
    // With a radius of 0.5 only 0.1 m is free, so after the short run the character is already
    // pressing against the wall and the recorded step includes a movement hit.
    world.add({-1.f, 0.f, 0.f}, {0.6f, 0.f, 0.f});
    walker.rules.input = {1.f, 0.f, 0.f};
    run(0.2f);
    walker.calls.clear();
    motor.step(kDt, world);
    // The stability report comes twice: once for the ground found by the probe, before the
    // velocity is asked for, and once for the wall met while moving. A controller may rely on the
    // grounding being settled when it is asked for a velocity.
    const std::vector<std::string> expected = {
        "BeforeCharacterUpdate", "ProcessHitStabilityReport", "OnGroundHit", "PostGroundingUpdate",
        "UpdateRotation",        "UpdateVelocity",            "ProcessHitStabilityReport",
        "OnMovementHit",         "AfterCharacterUpdate"};
    EXPECT_EQ(walker.calls, expected);
}

// A zero, negative or NaN time step must return before the controller is called at all. A NaN
// velocity in a valid step must not reach the position, where it would spoil each later step.
TEST_F(MotorOnPlanes, BadStepInputsAreHarmless) {
    motor.step(0.f, world);
    motor.step(-1.f, world);
    motor.step(std::nanf(""), world);
    EXPECT_TRUE(walker.calls.empty());
    motor.setVelocity({std::nanf(""), 0.f, 0.f});
    motor.step(kDt, world);
    EXPECT_TRUE(std::isfinite(motor.position().x));
}

// The same motor against the collision world, with boxes and another character.
class MotorInCollisionWorld : public ::testing::Test {
protected:
    ColliderId addBox(const Vec3& center, const Vec3& half) {
        ColliderDesc d;
        d.shape = ColliderShape::box(half);
        ColliderPose p;
        p.position = center;
        return world.create(d, p);
    }
    // The capsule is 2 m tall and its centre is raised by 1, so the pose's position is at the
    // feet, like the motor's own position.
    ColliderId addCharacter(const Vec3& feet) {
        ColliderDesc d;
        d.shape = ColliderShape::capsule(0.5f, 2.f);
        d.center = {0.f, 1.f, 0.f};
        ColliderPose p;
        p.position = feet;
        return world.create(d, p);
    }
    CollisionWorld world;
};

TEST_F(MotorInCollisionWorld, WalksOnABoxFloorAndStopsAtABoxWall) {
    addBox({0.f, -0.5f, 0.f}, {20.f, 0.5f, 20.f});
    // The near face is at x = 4 - 0.5 = 3.5, so the character stops at 3.
    const ColliderId wall = addBox({4.f, 1.f, 0.f}, {0.5f, 1.f, 5.f});
    const ColliderId self = addCharacter({0.f, 0.f, 0.f});
    CharacterMotor motor;
    Walker walker(motor);
    CollisionWorldTrace trace(world, self);
    walker.rules.input = {1.f, 0.f, 0.f};
    for (int i = 0; i < 100; ++i) {
        motor.step(kDt, trace);
        ColliderPose p;
        p.position = motor.position();
        // The motor moves only its own position here. Without this the collider would stay behind
        // at the start.
        world.setPose(self, p);
    }
    EXPECT_TRUE(motor.grounding().isStableOnGround);
    EXPECT_NEAR(motor.position().y, 0.f, 0.03f);
    EXPECT_NEAR(motor.position().x, 3.5f - 0.5f, 0.03f);
    EXPECT_EQ(walker.movementHits.back(), wall);
}

TEST_F(MotorInCollisionWorld, TwoCharactersPassThroughEachOtherWhenTheControllersSaySo) {
    addBox({0.f, -0.5f, 0.f}, {20.f, 0.5f, 20.f});
    const ColliderId a = addCharacter({-3.f, 0.f, 0.f});
    const ColliderId b = addCharacter({3.f, 0.f, 0.f});
    CharacterMotor ma, mb;
    // Motor and collider are placed separately and have to start at the same point.
    ma.setPosition({-3.f, 0.f, 0.f});
    mb.setPosition({3.f, 0.f, 0.f});
    Walker wa(ma), wb(mb);
    wa.rules.input = {1.f, 0.f, 0.f};
    wb.rules.input = {-1.f, 0.f, 0.f};
    CollisionWorldTrace ta(world, a), tb(world, b);

    // The first character's new pose is written before the second one steps, so the second meets
    // it where it is now and not where it was a step ago.
    auto runBoth = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            ma.step(kDt, ta);
            ColliderPose p;
            p.position = ma.position();
            world.setPose(a, p);
            mb.step(kDt, tb);
            p.position = mb.position();
            world.setPose(b, p);
        }
    };
    // Blocking each other first: they meet in the middle and stop.
    runBoth(60);
    EXPECT_LT(ma.position().x, mb.position().x);
    // Standing in contact, the centres are two radii apart, 0.5 + 0.5 = 1.
    EXPECT_NEAR(mb.position().x - ma.position().x, 1.f, 0.05f);

    // Now characters are not valid obstacles for each other.
    wa.passThrough = {b};
    // Each controller decides only for its own motor, so both have to name the other; with one
    // side alone the other motor would still be blocked.
    wb.passThrough = {a};
    runBoth(80);
    EXPECT_GT(ma.position().x, 3.f);
    EXPECT_LT(mb.position().x, -3.f);
}


TEST_F(MotorInCollisionWorld, WalksOnAMapMeshAndOffALedgeIntoAFall) {
    // A raised square platform (top at y = 2) made of triangles, over a box floor at y = 0.
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-5.f, 2.f, -5.f}, {5.f, 2.f, -5.f}, {5.f, 2.f, 5.f}, {-5.f, 2.f, 5.f}};
    // Seen from above, both triangles are wound so that their normals point up, to the side the
    // character stands on.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    ColliderDesc d;
    d.shape = ColliderShape::triangles(mesh);
    d.layer = layers::StaticObjects;
    // With a default pose the vertices are already world positions.
    world.create(d, ColliderPose{});
    addBox({0.f, -0.5f, 0.f}, {50.f, 0.5f, 50.f});
    const ColliderId self = addCharacter({0.f, 2.f, 0.f});
    CharacterMotor motor;
    motor.setPosition({0.f, 2.f, 0.f});
    Walker walker(motor);
    CollisionWorldTrace trace(world, self);
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            motor.step(kDt, trace);
            ColliderPose p;
            p.position = motor.position();
            world.setPose(self, p);
        }
    };
    run(10);
    EXPECT_TRUE(motor.grounding().isStableOnGround);
    EXPECT_NEAR(motor.position().y, 2.f, 0.03f);

    walker.rules.input = {1.f, 0.f, 0.f};
    bool fell = false;
    // The edge is 5 m away, about one second of walking; the 3 s limit only ends the loop if the
    // character never falls.
    for (int i = 0; i < 150 && !fell; ++i) {
        run(1);
        fell = motor.position().y < 1.5f;
    }
    EXPECT_TRUE(fell);
    // The input stops once the character is well below the platform, so the rest of the time goes
    // to falling and settling on the lower floor.
    walker.rules.input = Vec3(0.f);
    run(100);
    EXPECT_GT(motor.position().x, 5.f);
    EXPECT_NEAR(motor.position().y, 0.f, 0.03f);
    EXPECT_TRUE(motor.grounding().isStableOnGround);
}

// Plays the same crowded scene twice and compares the end positions bit for bit. The world, motors
// and walkers are local to the lambda, so the second run can inherit nothing from the first.
TEST_F(MotorInCollisionWorld, ARunReplaysExactly) {
    auto simulate = [](std::vector<Vec3>& out) {
        CollisionWorld w;
        ColliderDesc box;
        box.shape = ColliderShape::box({30.f, 0.5f, 30.f});
        ColliderPose p;
        p.position = {0.f, -0.5f, 0.f};
        w.create(box, p);
        box.shape = ColliderShape::box({0.5f, 1.f, 3.f});
        for (int i = 0; i < 6; ++i) {
            // Spreads the boxes with whole-number arithmetic instead of random values: x runs from
            // -6 to 9 in steps of 3, and z takes -2, 0, 2, -1, 1, -2.
            p.position = {float(i * 3 - 6), 1.f, float((i * 7) % 5) - 2.f};
            w.create(box, p);
        }
        // Held by pointer so that each motor keeps its address while the list grows; the walker
        // made for it is attached to that very object.
        std::vector<std::unique_ptr<CharacterMotor>> motors;
        std::vector<std::unique_ptr<Walker>> walkers;
        std::vector<ColliderId> ids;
        ColliderDesc cap;
        cap.shape = ColliderShape::capsule(0.5f, 2.f);
        cap.center = {0.f, 1.f, 0.f};
        for (int i = 0; i < 5; ++i) {
            p.position = {float(i) * 2.f - 4.f, 0.f, -8.f};
            ids.push_back(w.create(cap, p));
            motors.push_back(std::make_unique<CharacterMotor>());
            motors.back()->setPosition(p.position);
            walkers.push_back(std::make_unique<Walker>(*motors.back()));
            // The sideways part runs from -0.6 to 0.6, so the characters fan out and take
            // different ways through the boxes.
            walkers.back()->rules.input = glm::normalize(Vec3(0.3f * float(i - 2), 0.f, 1.f));
        }
        for (int s = 0; s < 200; ++s)
            for (size_t i = 0; i < motors.size(); ++i) {
                // Characters step one after another and see the poses already moved in this round,
                // so the order of the loop is part of the result.
                CollisionWorldTrace trace(w, ids[i]);
                motors[i]->step(kDt, trace);
                ColliderPose q;
                q.position = motors[i]->position();
                w.setPose(ids[i], q);
            }
        for (auto& m : motors) out.push_back(m->position());
    };
    std::vector<Vec3> first, second;
    simulate(first);
    simulate(second);
    ASSERT_EQ(first.size(), second.size());
    // Equality without a tolerance, since even a rounding difference would grow over a longer
    // replay.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace engine
