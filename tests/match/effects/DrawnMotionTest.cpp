// The animators' states as a window draws them: the models' procedural motion (the pose drawn
// on top of each transform), read from the real templates and the real match.

#include <gtest/gtest.h>

#include "match/MatchRig.h"
#include "match/effects/Character_DeadBody.h"
#include "match/flow/MatchTemplates.h"
#include "match/zone/Spaceship_X.h"
#include "platform/core/Layers.h"
#include "platform/fx/Animator.h"
#include "platform/fx/FollowCamera.h"
#include "platform/fx/ProceduralMotion.h"

namespace duvuzev {
namespace {

using engine::MotionClock;
using engine::MotionPose;
using engine::ProceduralMotion;
using engine::Vec3;

// Where the pose carries a point of the model.
Vec3 moved(const MotionPose& p, Vec3 point) { return Vec3(p.local * engine::Vec4(point, 1.f)); }
// Compares where two poses carry the same model point, so a tilt and a shift both show up as one
// length. A point far from the pivot makes small tilts measurable.
float distance(const MotionPose& a, const MotionPose& b, Vec3 point) {
    return glm::length(moved(a, point) - moved(b, point));
}

class DrawnMotionTest : public testing::MatchRig {
protected:
    // gtest's ASSERT macros need a function returning void, so a failed load is recorded with
    // EXPECT and the caller still receives the null.
    engine::GameObject* model(const std::string& resource) {
        engine::GameObject* m = engine().instantiate(resource, nullptr);
        EXPECT_NE(m, nullptr) << resource;
        return m;
    }
    // Relies on the template's nesting: the first child of the first child carries the motion and
    // the animator. Both levels must have a child, as front() on an empty list is undefined.
    static engine::GameObject* body(engine::GameObject* model) { return model->children().front()->children().front(); }
};

TEST_F(DrawnMotionTest, ACharactersRunDashAndShotsReachItsDrawnPose) {
    for (const char* resource : {"3D/Characters/Character_0", "3D/Transform_Characters/Drakmor_0"}) {
        SCOPED_TRACE(resource);
        engine::GameObject* b = body(model(resource));
        auto* motion = b->getComponent<ProceduralMotion>();
        auto* anim = b->getComponent<engine::Animator>();
        ASSERT_NE(motion, nullptr);
        ASSERT_NE(anim, nullptr);
        const Vec3 head(0.f, 2.f, 0.f);  // the model's top, in its own units
        // One clock per model, sampled at times that never go backwards. The times are handed in,
        // so no engine step is needed between poses.
        MotionClock clock;
        const MotionPose standing = motionPose(*motion, clock, 10.1);
        EXPECT_LT(distance(standing, MotionPose{}, head), 0.1f) << "standing is nearly the model as built";

        anim->setBool("Moving", true);
        // Sampled at the same 10.1 as the standing pose, so the difference comes from the state
        // and not from elapsed time. The sample at 10.2 then shows the movement over time.
        const MotionPose running = motionPose(*motion, clock, 10.1);
        EXPECT_GT(moved(running, head).z, moved(standing, head).z + 0.1f) << "a runner leans into its run";
        EXPECT_GT(distance(running, motionPose(*motion, clock, 10.2), head), 0.01f) << "and bobs";

        // Moving stays true during the dash; both flags are cleared afterwards so that the recoil
        // is measured against a standing body.
        anim->setBool("Dash", true);
        const MotionPose dashing = motionPose(*motion, clock, 10.2);
        EXPECT_GT(moved(dashing, head).z, moved(running, head).z + 0.2f) << "a dash leans deeper";
        anim->setBool("Dash", false);
        anim->setBool("Moving", false);

        // Each shot kicks the body back, briefly.
        const MotionPose before = motionPose(*motion, clock, 11.0);
        // Forward is +z here, so recoil means a smaller z: more than 0.1 back after 0.02 s, and
        // within 0.1 of the old place half a second after the first sample.
        anim->play("Attack_01", engine::layerFromName("Upperbody"), 0.f);
        const MotionPose kicked = motionPose(*motion, clock, 11.02);
        EXPECT_LT(moved(kicked, head).z, moved(before, head).z - 0.1f) << "recoil";
        EXPECT_LT(distance(motionPose(*motion, clock, 11.5), before, head), 0.1f) << "settled again";
    }
}

TEST_F(DrawnMotionTest, ADeadBodyFallsFlatFromStandingAndFades) {
    engine::GameObject* corpse = model("FX/Character_DeadBody_0");
    auto* motion = corpse->getComponent<ProceduralMotion>();
    ASSERT_NE(motion, nullptr);
    auto* dead = corpse->getComponent<Character_DeadBody>();
    // The body lies along z around its middle. With the heel at -0.9 and this end at 0.9, standing
    // it on the heel lifts this end to 1.8, each times kModelScale.
    const Vec3 farEnd(0.f, 0.f, 0.9f * kModelScale);  // the head's end of the lying body
    MotionClock clock;
    dead->PlayDead();
    // The fall counts from this first sample after PlayDead(): upright at 20.0, flat but still
    // opaque one second later, fully transparent by 3.5 seconds.
    const MotionPose falling = motionPose(*motion, clock, 20.0);
    EXPECT_NEAR(moved(falling, farEnd).y, 1.8f * kModelScale, 0.01f) << "it starts standing on its heel";
    EXPECT_FLOAT_EQ(falling.alpha, 1.f);
    const MotionPose lying = motionPose(*motion, clock, 21.0);
    EXPECT_NEAR(moved(lying, farEnd).y, 0.f, 0.01f) << "and lies flat";
    EXPECT_FLOAT_EQ(lying.alpha, 1.f);
    EXPECT_FLOAT_EQ(motionPose(*motion, clock, 23.5).alpha, 0.f) << "then it is gone";
}

TEST_F(DrawnMotionTest, TheShipRisesWithTheCameraOnItAfterTheLastBotDies) {
    start();
    Spaceship_X* ship = hub->battleRoyaleZone->Spaceship_0.get();
    ASSERT_NE(ship, nullptr);
    auto* motion = ship->gameObject().getComponent<ProceduralMotion>();
    ASSERT_NE(motion, nullptr);
    MotionClock clock;
    // Column 3 of the matrix is its translation, so its y is the height drawn above the ship's own
    // transform.
    EXPECT_EQ(motionPose(*motion, clock, engine().time().time).local[3].y, 0.f) << "parked while bots live";
    // No bot is parked or spared here: the escape is awaited only once all of them have taken
    // fatal damage. The wait is bounded at 600 steps.
    for (Player* b : bots()) b->AddDamage(&user(), 1e9f, false, true);
    ASSERT_TRUE(runUntil([&] { return hub->gameClearManager->escapePending(); }, 600));
    EXPECT_EQ(hub->playerManager->playerCamera->target(), &ship->gameObject());
    // A window sees the launch in the frame it starts: the ship is still on the ground.
    EXPECT_EQ(motionPose(*motion, clock, engine().time().time).local[3].y, 0.f);
    // Starting from 0 makes the first sample prove that the ship has left the ground; each later
    // one must be strictly higher than the last.
    float height = 0.f;
    for (int i = 0; i < 5; ++i) {
        advance(0.5);
        const MotionPose p = motionPose(*motion, clock, engine().time().time);
        EXPECT_GT(p.local[3].y, height) << "still rising after " << 0.5 * (i + 1) << " s";
        EXPECT_GT(p.cameraLift.y, 0.f);
        EXPECT_LT(p.cameraLift.y, p.local[3].y) << "the camera climbs slower, so the ship leaves the screen";
        height = p.local[3].y;
    }
    // Five half-second advances make this the height after 2.5 seconds.
    EXPECT_GT(height, 3.f * kCharacterHeight);
}

}  // namespace
}  // namespace duvuzev
