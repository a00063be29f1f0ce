/*
 * Exercises the character motor through small controllers that set themselves on it when created
 * and are then called back while a physics step moves it. The first fixture lays a floor and steps
 * the physics world directly, so the tests can count exact steps of 0.02 s; its last test goes
 * through engine frames instead. The second group has no floor and compares where the motor is
 * simulated with where it is drawn. The controllers record hits, steps and positions during the
 * callbacks, and the tests read them afterwards.
 */
#include "platform/physics/KinematicCharacterMotor.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Walker.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Drives its object's motor like the game's characters do, and lets other runners through.
struct Runner : Component, ICharacterController {
    // The motor is looked up once, here, so it has to be on the object before the Runner is added;
    // `runner()` adds them in that order.
    void onCreate() override {
        motor = gameObject().getComponent<KinematicCharacterMotor>();
        motor->setController(this);
    }
    void UpdateRotation(Quat&, float) override {}
    void UpdateVelocity(Vec3& v, float dt) override {
        // Taken in the middle of a step, so a test can later tell this value from the one the
        // finished step writes to the transform.
        positionInStep = motor->position();
        testing::walkerVelocity(rules, motor->characterUp(), motor->groundingStatus(),
                                [&](float t) { motor->leaveGround(t); }, v, dt);
    }
    void BeforeCharacterUpdate(float) override {}
    void PostGroundingUpdate(float) override {}
    void AfterCharacterUpdate(float) override { ++steps; }
    // Refuses any collider whose object also carries a Runner, unless `blockedByRunners` is set.
    // Floors and walls have no Runner and always pass.
    bool IsColliderValidForCollisions(Collider& c) override { return blockedByRunners || !c.gameObject().getComponent<Runner>(); }
    bool PassesThroughCharacters() override { return passesThrough; }
    void OnGroundHit(Collider&, const Vec3&, const Vec3&, HitStabilityReport&) override {}
    // Only the latest hit is kept, so an empty name means that no movement hit was ever reported.
    void OnMovementHit(Collider& c, const Vec3&, const Vec3&, HitStabilityReport&) override {
        lastHit = c.gameObject().name();
    }
    void ProcessHitStabilityReport(Collider&, const Vec3&, const Vec3&, const Vec3&, const Quat&,
                                   HitStabilityReport&) override {}
    void OnDiscreteCollisionDetected(Collider&) override {}

    KinematicCharacterMotor* motor = nullptr;
    bool blockedByRunners = false;
    bool passesThrough = false;
    testing::WalkerRules rules;
    std::string lastHit;
    int steps = 0;
    // Starts at -1 so that a velocity callback that never ran fails a check for a height near 0.
    Vec3 positionInStep{-1.f};
};

class KinematicCharacterMotorTest : public testing::EngineTest {
protected:
    // Box sizes are half extents: with its centre at y = -0.5 and a half height of 0.5, the
    // floor's top lies at y = 0.
    KinematicCharacterMotorTest() {
        GameObject* floor = engine().createObject("Floor");
        floor->transform().setPosition({0.f, -0.5f, 0.f});
        floor->addComponent<Collider>(ColliderShape::box({50.f, 0.5f, 50.f}));
    }
    ~KinematicCharacterMotorTest() override { shutdown(); }

    // The capsule is 2 high and its centre is lifted by 1, so the object's position is at the feet
    // and y = 0 means standing on the floor. The collider and the motor come before the Runner,
    // whose `onCreate` needs the motor.
    Runner& runner(const std::string& name, const Vec3& at) {
        GameObject* o = engine().createObject(name);
        o->transform().setPosition(at);
        o->addComponent<Collider>(ColliderShape::capsule(0.5f, 2.f), false, Vec3(0.f, 1.f, 0.f));
        o->addComponent<KinematicCharacterMotor>();
        return o->addComponent<Runner>();
    }
    // Steps physics without running engine frames, so n steps are exactly n * 0.02 s.
    void physicsSteps(int n) {
        for (int i = 0; i < n; ++i) PhysicsWorld::of(engine()).step(0.02f);
    }
};

TEST_F(KinematicCharacterMotorTest, WalksOnTheFloorAndStopsAtAWall) {
    GameObject* wall = engine().createObject("Wall");
    wall->transform().setPosition({5.f, 1.f, 0.f});
    wall->addComponent<Collider>(ColliderShape::box({0.5f, 1.f, 5.f}));
    Runner& r = runner("P", {0.f, 0.f, 0.f});
    r.rules.input = {1.f, 0.f, 0.f};
    physicsSteps(150);
    const Vec3 p = r.transform().position();
    // The wall's near face is at 5 - 0.5 = 4.5, and the capsule's radius of 0.5 stops its centre
    // at x = 4.
    EXPECT_NEAR(p.x, 4.f, 0.03f);
    EXPECT_NEAR(p.y, 0.f, 0.03f);
    EXPECT_EQ(r.lastHit, "Wall");
    EXPECT_TRUE(r.motor->groundingStatus().isStableOnGround);
    // The collider went with the object.
    EXPECT_EQ(PhysicsWorld::of(engine()).overlapSphere({p.x, 1.f, 0.f}, 0.1f).size(), 1u);
}

TEST_F(KinematicCharacterMotorTest, TwoCharactersPassThroughEachOther) {
    Runner& a = runner("A", {-3.f, 0.f, 0.f});
    Runner& b = runner("B", {3.f, 0.f, 0.f});
    a.rules.input = {1.f, 0.f, 0.f};
    b.rules.input = {-1.f, 0.f, 0.f};
    physicsSteps(120);
    // Each has to pass the other's starting place, which it could not do if they had met halfway.
    EXPECT_GT(a.transform().position().x, 3.f);
    EXPECT_LT(b.transform().position().x, -3.f);
    EXPECT_TRUE(a.lastHit.empty());
}

// A controller that says it passes through characters moves exactly as one that only refuses
// them, also after the other character went away and came back (as from a pool); one that takes
// them is stopped by them.
TEST_F(KinematicCharacterMotorTest, PassingThroughCharactersMovesAsRefusingThemDoes) {
    struct Case {
        bool blocked;
        bool passesThrough;
    };
    // One path per case, in the order of the list below: refusing, passing through, blocked. The
    // comparison at the end relies on that order.
    std::vector<std::vector<Vec3>> paths;
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        Runner& a = runner("A", {-3.f, 0.f, 0.f});
        Runner& b = runner("B", {0.f, 0.f, 0.f});
        a.rules.input = {1.f, 0.f, 0.f};
        a.blockedByRunners = c.blocked;
        a.passesThrough = c.passesThrough;
        std::vector<Vec3> path;
        for (int i = 0; i < 120; ++i) {
            // B is inactive for the steps i = 2 and i = 3 only, while A is still on its way from x
            // = -3, so A meets a character that has been taken out and put back.
            if (i == 2) b.gameObject().setActive(false);
            if (i == 4) b.gameObject().setActive(true);
            physicsSteps(1);
            path.push_back(a.transform().position());
        }
        // Two capsules of radius 0.5 touch with their centres 1 apart, so A stops near x = -1 with
        // B at 0; -0.9 leaves some slack.
        if (c.blocked) EXPECT_LT(path.back().x, -0.9f) << "stopped by B";
        else EXPECT_GT(path.back().x, 3.f) << "went through B";
        paths.push_back(path);
        // `destroy` takes effect at the frame's destroy point, so a frame is run to clear both
        // runners away before the next case creates its own at the same places.
        engine().destroy(&a.gameObject());
        engine().destroy(&b.gameObject());
        engine().step();
    }
    // Compared without a tolerance: both ways of letting characters through must give the same
    // floats in all 120 steps.
    EXPECT_EQ(paths[0], paths[1]);
}

TEST_F(KinematicCharacterMotorTest, PushedUpItLeavesTheGroundAndLandsAgain) {
    Runner& r = runner("P", {0.f, 0.f, 0.f});
    // Lets the runner settle on the ground first, so that the push has to lift it off stable
    // ground.
    physicsSteps(10);
    r.rules.push = {1.f, 6.f, 1.f};
    float highest = 0.f;
    for (int i = 0; i < 100; ++i) {
        physicsSteps(1);
        highest = std::max(highest, r.transform().position().y);
    }
    EXPECT_GT(highest, 0.4f);
    EXPECT_NEAR(r.transform().position().y, 0.f, 0.03f);
    EXPECT_TRUE(r.motor->groundingStatus().isStableOnGround);
}

TEST_F(KinematicCharacterMotorTest, SetPositionIsSeenAtOnceAndATeleportOfTheObjectIsHonoured) {
    Runner& r = runner("P", {0.f, 0.f, 0.f});
    physicsSteps(2);
    r.motor->setPosition({20.f, 0.f, 0.f});
    EXPECT_EQ(r.transform().position(), Vec3(20.f, 0.f, 0.f));
    auto near = PhysicsWorld::of(engine()).overlapSphere({20.f, 1.f, 0.f}, 0.1f);
    // The probe sits at y = 1 with a radius of 0.1, clear of the floor, so the runner is the only
    // possible find. The assert also guards the `near[0]` below.
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(&near[0]->gameObject(), &r.gameObject());
    r.transform().setPosition({-20.f, 0.f, 0.f});
    physicsSteps(1);
    // The motor has to start from the place written to the transform, not carry on from the 20 it
    // was given before.
    EXPECT_NEAR(r.transform().position().x, -20.f, 1e-4f);
}

// The game's velocity rule compares the motor's position with the ground point: inside the step
// that is the snapped position, not the transform the last step wrote.
TEST_F(KinematicCharacterMotorTest, ControllersReadThePositionOfTheRunningStep) {
    Runner& r = runner("P", {0.f, 0.f, 0.f});
    physicsSteps(5);
    r.transform().setPosition({0.f, 0.3f, 0.f});  // lifted a little: stable ground pulls it back
    physicsSteps(1);
    // The runner was put at y = 0.3, so a value near 0 shows that the snap to the ground came
    // before the velocity callback.
    EXPECT_NEAR(r.positionInStep.y, 0.f, 0.03f);
    EXPECT_NEAR(r.motor->groundingStatus().groundPoint.y, 0.f, 0.03f);
    EXPECT_EQ(r.motor->position(), r.transform().position());  // between steps: the object's place
}

TEST_F(KinematicCharacterMotorTest, TheEnginesFixedStepDrivesEnabledMotorsOnly) {
    Runner& r = runner("P", {0.f, 0.f, 0.f});
    // Six frames of 1/60 s make 0.1 s, and 0.1 / 0.02 = 5.
    step(6);  // 0.1 s of frames: five physics steps
    EXPECT_EQ(r.steps, 5);
    r.motor->setEnabled(false);
    step(6);
    EXPECT_EQ(r.steps, 5);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Runs along +x at a constant speed, nothing else.
struct Cruiser : Component, ICharacterController {
    void onCreate() override { gameObject().getComponent<KinematicCharacterMotor>()->setController(this); }
    void UpdateRotation(Quat&, float) override {}
    // Overwrites the whole velocity, so nothing pulls the motor down and it needs no floor.
    void UpdateVelocity(Vec3& v, float) override { v = {kSpeed, 0.f, 0.f}; }
    void BeforeCharacterUpdate(float) override {}
    void PostGroundingUpdate(float) override {}
    void AfterCharacterUpdate(float) override {}
    bool IsColliderValidForCollisions(Collider&) override { return true; }
    void OnGroundHit(Collider&, const Vec3&, const Vec3&, HitStabilityReport&) override {}
    void OnMovementHit(Collider&, const Vec3&, const Vec3&, HitStabilityReport&) override {}
    void ProcessHitStabilityReport(Collider&, const Vec3&, const Vec3&, const Vec3&, const Quat&,
                                   HitStabilityReport&) override {}
    void OnDiscreteCollisionDetected(Collider&) override {}
    static constexpr float kSpeed = 6.f;
};

using DrawnBetweenStepsTest = testing::EngineTest;

TEST_F(DrawnBetweenStepsTest, AMotorAtConstantSpeedIsDrawnEvenlyOverFramesThatMissTheSteps) {
    GameObject* o = engine().createObject("Cruiser");
    o->addComponent<Collider>(ColliderShape::capsule(0.5f, 2.f), false, Vec3(0.f, 1.f, 0.f));
    auto& motor = o->addComponent<KinematicCharacterMotor>();
    o->addComponent<Cruiser>();
    step(10);  // under way
    // 60 frames a second over 50 steps a second: one frame in six runs no step.
    std::vector<float> drawn, simulated;
    for (int i = 0; i < 30; ++i) {
        step();
        simulated.push_back(o->transform().position().x);
        // The offset is added to the simulated position for drawing only; the transform itself
        // keeps the place the last step gave it.
        drawn.push_back(o->transform().position().x + motor.drawOffset(engine().fixedStepFraction()).x);
    }
    // 6 / 60 = 0.1 a frame, while one step moves 6 * 0.02 = 0.12. The simulated position therefore
    // advances by 0.12 in a frame with one step and by 0 in a frame without, both more than 0.01
    // away from 0.1.
    const float perFrame = Cruiser::kSpeed / 60.f;
    bool unevenSimulation = false;
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i] - drawn[i - 1], perFrame, 1e-3f) << "frame " << i;
        unevenSimulation |= std::abs((simulated[i] - simulated[i - 1]) - perFrame) > 0.01f;
    }
    EXPECT_TRUE(unevenSimulation) << "the frames should miss the steps";
    // A teleport is drawn where it lands, not swept across.
    motor.setPosition({100.f, 0.f, 0.f});
    // With a fraction of 0.5, an offset still blending from the old place would be far from zero.
    EXPECT_EQ(motor.drawOffset(0.5f), Vec3(0.f));
}

}  // namespace
}  // namespace engine
