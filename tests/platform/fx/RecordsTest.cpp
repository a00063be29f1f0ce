/*
 * Checks the components that record what should be shown: animator, particles, trail, follow
 * camera and the list a renderer reads. Game code sets state on a component, and the tests read it
 * back through getters, the log or SceneDrawables. Some results need a frame to run first, such as
 * a tweened camera distance or a deferred destroy; others, such as a disabled shape leaving the
 * list, are visible at once.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/fx/Animator.h"
#include "platform/fx/EdgeIndicator.h"
#include "platform/fx/FollowCamera.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailEffect.h"
#include "platform/fx/Tweens.h"
#include "platform/render/RenderShape.h"
#include "platform/render/SceneDrawables.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class RecordsTest : public testing::EngineTest {};

TEST_F(RecordsTest, AnimatorRecordsAndLogsUnknownNames) {
    Animator& a = engine().createObject("Model")->addComponent<Animator>();
    a.addParameter("Moving", AnimatorParameterKind::Bool);
    a.addParameter("AttackSpeedRate", AnimatorParameterKind::Float);
    a.addParameter("Dead", AnimatorParameterKind::Trigger);
    a.addState(0, "Idle");
    a.addState(0, "Attack_01");
    // Layer 0 is there without being added, so this returns 1, the number the error lines below
    // expect.
    const int upper = a.addLayer("Upperbody");
    // "Dead" is now both a trigger and a state; parameters and states are looked up apart, so the
    // names do not clash.
    a.addState(upper, "Dead");

    a.setBool("Moving", true);
    a.setFloat("AttackSpeedRate", 1.5f);
    a.setTrigger("Dead");
    a.play("Attack_01");
    a.play("Dead", upper, 0.f);
    EXPECT_TRUE(a.getBool("Moving"));
    EXPECT_FLOAT_EQ(a.getFloat("AttackSpeedRate"), 1.5f);
    // Consuming reads the trigger and clears it in one go, which is why the next line finds it
    // unset.
    EXPECT_TRUE(a.consumeTrigger("Dead"));
    EXPECT_FALSE(a.isTriggerSet("Dead"));
    EXPECT_EQ(a.currentState(0), "Attack_01");
    EXPECT_EQ(a.currentState(upper), "Dead");
    EXPECT_EQ(a.playCount(upper), 1);
    EXPECT_EQ(logs().count(LogChannel::Error), 0u);

    struct Case {
        const char* name;
        // The calls capture the animator by reference and run only in the loop below, after the
        // valid state has been set up.
        std::function<void()> call;
        const char* line;
    };
    const Case cases[] = {
        {"unknown bool", [&] { a.setBool("ToRun", true); }, "no parameter \"ToRun\" on Model"},
        {"wrong kind", [&] { a.setTrigger("Moving"); }, "parameter is a bool, not a trigger"},
        {"unknown state", [&] { a.play("Dash"); }, "no state \"Dash\""},
        {"state on another layer", [&] { a.play("Idle", upper); }, "no state on layer 1"},
        {"layer out of range", [&] { a.play("Idle", 7); }, "no layer 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_TRUE(logged(LogChannel::Error, c.line));
    }
    EXPECT_TRUE(a.getBool("Moving"));  // nothing changed by the refused calls
    EXPECT_EQ(a.currentState(0), "Attack_01");
    // A refused call is an Error line, not a fault, so the fault count stays at zero.
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(RecordsTest, ParticleAndTrailState) {
    GameObject* fx = engine().createObject("FX_MuzzleFlare_0");
    ParticleSystem& ps = fx->addComponent<ParticleSystem>();
    // Stopping a system that is not playing still counts, hence a stop count of 1 below.
    ps.stop();
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.playCount(), 1);
    EXPECT_EQ(ps.stopCount(), 1);

    GameObject* runner = engine().createObject("Runner");
    runner->transform().setPosition({3.f, 0.f, 4.f});
    TrailEffect& trail = engine().createObject("Trail")->addComponent<TrailEffect>();
    trail.setTarget(runner);
    trail.setEmitting(true);
    EXPECT_EQ(trail.headPosition(), Vec3(3.f, 0.f, 4.f));
    engine().destroyImmediate(runner);
    // The trail does not keep a freed target: the pointer reads null and the head falls back to
    // the origin, where the trail object stands.
    EXPECT_EQ(trail.target(), nullptr);
    EXPECT_EQ(trail.headPosition(), Vec3(0.f));
}

TEST_F(RecordsTest, FollowCameraProjectsItsTarget) {
    GameObject* player = engine().createObject("Player");
    player->transform().setPosition({5.f, 0.f, 5.f});
    FollowCamera& cam = engine().createObject("Camera")->addComponent<FollowCamera>();
    cam.setTarget(player);
    cam.setDistance(10.f);
    cam.targetHeight = 1.f;
    cam.pitchAngle = 90.f;  // straight down
    cam.apply();
    // The camera looks at the target raised by targetHeight, (5, 1, 5), and stands 10 above it, at
    // y = 1 + 10.
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(5.f, 11.f, 5.f)), 0.f, 1e-4f);

    const Vec2 screen{1920.f, 1080.f};
    const Vec3 centre = cam.worldToScreen({5.f, 1.f, 5.f}, screen);
    EXPECT_NEAR(centre.x, 960.f, 1e-2f);
    EXPECT_NEAR(centre.y, 540.f, 1e-2f);
    // z is the depth in metres along the view, here the camera distance; a point behind the camera
    // gets a negative one.
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    const Vec3 right = cam.worldToScreen({6.f, 1.f, 5.f}, screen);  // +x is screen right
    EXPECT_GT(right.x, 960.f);
    // tan(30°) * 10 m is half the screen's height: 1 m is 540 / 5.7735 pixels.
    EXPECT_NEAR(right.x - 960.f, 540.f / (10.f * std::tan(glm::radians(30.f))), 0.05f);
    EXPECT_LT(cam.worldToScreen({5.f, 20.f, 5.f}, screen).z, 0.f);  // behind the camera
    // A new field of view is seen by the next projection (tan(45°) = 1: 1 m is 54 pixels).
    cam.fieldOfView = 90.f;
    EXPECT_NEAR(cam.worldToScreen({6.f, 1.f, 5.f}, screen).x - 960.f, 54.f, 0.05f);
    cam.fieldOfView = 60.f;
    // Exact equality: going back to 60 degrees must give the very same projection, with nothing
    // left over from the 90 degree one.
    EXPECT_EQ(cam.worldToScreen({6.f, 1.f, 5.f}, screen).x, right.x);

    EXPECT_EQ(FollowCamera::screenToCanvasPoint({960.f, 540.f}, screen, {1280.f, 720.f}), Vec2(0.f));
    // Canvas points are measured from the centre by default: (1920 / 1920 - 0.5) * 1280 = 640 and
    // (1 - 0.5) * 720 = 360. The last argument below moves the origin to the corner, where screen
    // (0, 0) gives 0 instead of (-640, -360).
    EXPECT_EQ(FollowCamera::screenToCanvasPoint({1920.f, 1080.f}, screen, {1280.f, 720.f}), Vec2(640.f, 360.f));
    EXPECT_EQ(FollowCamera::screenToCanvasPoint({0.f, 0.f}, screen, {1280.f, 720.f}, {0.f, 0.f}), Vec2(0.f));
    EXPECT_EQ(FollowCamera::main(engine()), &cam);
}

TEST_F(RecordsTest, CameraDistanceTweenShowsInTheSameFrame) {
    GameObject* player = engine().createObject("Player");
    FollowCamera& cam = engine().createObject("Camera")->addComponent<FollowCamera>();
    cam.setTarget(player);
    cam.pitchAngle = 90.f;
    cam.targetHeight = 0.f;
    cam.setDistance(80.f);
    // Duration 0: the camera takes the value at the next tween update.
    Tweens::of(engine()).to([&] { return cam.startDistance; }, [&](float d) { cam.setDistance(d); }, 20.f,
                            {.duration = 0.f, .ease = Ease::Linear, .target = &cam.gameObject()});
    step();
    EXPECT_FLOAT_EQ(cam.distance(), 20.f);
    // Holds only if tweens are updated before the camera is placed within a frame; in the other
    // order the camera would still stand at 80.
    EXPECT_NEAR(cam.transform().position().y, 20.f, 1e-4f);
}

// The window's scene renderer reads the shown records from a list: each record is on it with its
// kind while shown, and leaves it when disabled, hidden or destroyed.
TEST_F(RecordsTest, ShownRecordsAreListedForTheRendererWithTheirKind) {
    // Finds a record by its address. An empty result means it is not listed, so the checks below
    // can test presence and kind with one call.
    auto kindOf = [&](const Component& c) -> std::optional<SceneDrawKind> {
        for (const auto& e : SceneDrawables::of(engine()).entries())
            if (e.record == &c) return e.kind;
        return std::nullopt;
    };
    GameObject* o = engine().createObject("Body");
    auto& shape = o->addComponent<RenderShape>();
    auto& sparks = o->addComponent<ParticleSystem>();
    GameObject* child = engine().createObject("Tail");
    child->setParent(o);
    auto& trail = child->addComponent<TrailEffect>();
    auto& edge = child->addComponent<EdgeIndicator>();
    EXPECT_EQ(kindOf(shape), SceneDrawKind::Shape);
    EXPECT_EQ(kindOf(sparks), SceneDrawKind::Particles);
    EXPECT_EQ(kindOf(trail), SceneDrawKind::Trail);
    EXPECT_EQ(kindOf(edge), SceneDrawKind::EdgeIndicator);

    shape.setEnabled(false);
    EXPECT_FALSE(kindOf(shape));
    // Deactivating the object takes both of its records off the list, and reactivating brings them
    // back without touching the components themselves.
    child->setActive(false);
    EXPECT_FALSE(kindOf(trail));
    EXPECT_FALSE(kindOf(edge));
    child->setActive(true);
    EXPECT_EQ(kindOf(trail), SceneDrawKind::Trail);
    // This destroy is given a frame to take effect. The child goes with its parent, so its trail
    // and edge records must leave the list too.
    engine().destroy(o);
    step(1);
    EXPECT_TRUE(SceneDrawables::of(engine()).entries().empty());
}

}  // namespace
}  // namespace engine
