/*
 * Runs four UI layout components on a live engine, steps frames and compares the transforms and
 * sizes they produce. Each test builds its own small object tree and sets the screen size first
 * where the component under test depends on it. Values that are due only after a frame or a second
 * are checked both before and after that moment, so a result that comes too early fails as well as
 * one that never comes.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/fx/FollowCamera.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineTest.h"
#include "ui/layout/CanvasScalerHelper_Landscape.h"
#include "ui/layout/SetGlobalScale.h"
#include "ui/layout/UIFollowTarget.h"
#include "ui/layout/UIScaleMatch.h"

namespace duvuzev {
namespace {

using engine::testing::EngineTest;

class LayoutTest : public EngineTest {
protected:
    // The engine is shut down here, while the derived fixture still exists and before the
    // EngineTest base is destroyed.
    ~LayoutTest() override { shutdown(); }
};

TEST_F(LayoutTest, SetMatchFoldsWideScreensAndClamps) {
    struct Case {
        int w, h;
        float ratio, match;
    };
    // The ratio is height / width and the match is (ratio - 0.5) / 0.25, so 1280 x 800 gives 0.625
    // and 0.5. Below 0.5 the ratio is mirrored upward at double the distance: 2400 x 1080 is 0.45,
    // which becomes 0.5 + 2 x 0.05 = 0.6 and the match 0.4.
    const Case cases[] = {
        {1920, 1080, 0.5625f, 0.25f}, {1280, 800, 0.625f, 0.5f},     {1024, 768, 0.75f, 1.f},
        {2048, 1024, 0.5f, 0.f},      {2340, 1080, 0.57692f, 0.30769f}, {2400, 1080, 0.6f, 0.4f},
        {1080, 1920, 0.75f, 1.f},     // portrait: clamped to the highest ratio
        {0, 1080, 0.5859f, 0.34375f},  // no width: the reference 1024 x 600
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // The size has to be in place before the helper is added, because adding it already
        // computes the match.
        engine().screen().width = c.w;
        engine().screen().height = c.h;
        engine::GameObject* canvas = engine::createCanvas(engine(), "Canvas", nullptr, {});
        auto& helper = canvas->addComponent<CanvasScalerHelper_Landscape>();  // runs SetMatch
        EXPECT_NEAR(helper.currentRatio, c.ratio, 1e-4f);
        ASSERT_TRUE(helper.canvasScaler);
        const auto& s = helper.canvasScaler->settings;
        EXPECT_NEAR(s.matchWidthOrHeight, c.match, 1e-4f);
        EXPECT_EQ(s.mode, engine::CanvasScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(s.referenceResolution, engine::Vec2(1024.f, 600.f));
        EXPECT_TRUE(std::isfinite(helper.canvasScaler->scaleFactor()));
        engine().destroyImmediate(canvas);
    }
}

TEST_F(LayoutTest, TheFollowerStandsOverItsTargetOnAFixedCamera) {
    engine().screen().width = 1000;
    engine().screen().height = 500;
    engine::GameObject* cam = engine().createObject("Camera");
    auto& follow = cam->addComponent<engine::FollowCamera>();
    follow.pitchAngle = 0.f;
    follow.targetHeight = 0.f;
    // With no pitch and no target height the camera sits level with the target, 10 m away from it.
    follow.setDistance(10.f);
    follow.fieldOfView = 90.f;  // tan(45°) = 1: a point 10 m ahead and 5 m up lies at the top edge
    engine::GameObject* target = engine().createObject("Target");
    follow.setTarget(target);

    engine::GameObject* canvas = engine::createCanvas(engine(), "Canvas", nullptr, {});
    engine::GameObject* marker = engine::createUiObject(engine(), "Marker", canvas);
    auto& follower = marker->addComponent<UIFollowTarget>();
    follower.canvasRect = canvas->getComponent<engine::RectTransform>();
    follower.yOffset = 20.f;
    auto placed = [&] { return marker->getComponent<engine::RectTransform>()->layout().anchoredPosition; };

    step();  // no target: stays where it is
    EXPECT_EQ(placed(), engine::Vec2(0.f, 0.f));

    follower.target = target;
    target->transform().setPosition({0.f, 0.f, 0.f});
    step();
    EXPECT_NEAR(placed().x, 0.f, 1e-3f);
    EXPECT_NEAR(placed().y, 20.f, 1e-3f);
    // The camera rises with the target to 2.5 m, so the marker keeps only its offset of 20.
    target->transform().setPosition({0.f, 2.5f, 0.f});  // the camera follows: still the centre
    step();
    EXPECT_NEAR(placed().y, 20.f, 1e-3f);
    // Without this the camera would rise after the next move too and the marker would stay at 20.
    follow.setTarget(nullptr);  // the camera stays at its last place
    target->transform().setPosition({0.f, 7.5f, 0.f});  // 5 m above the camera, 10 m ahead
    step();
    EXPECT_NEAR(placed().x, 0.f, 1e-2f);
    // At 90° the half view is 10 m high at a distance of 10 m, so 5 m up is 5 / 10 of the half
    // canvas of 250: 125, plus the offset.
    EXPECT_NEAR(placed().y, 125.f + 20.f, 1e-2f);  // a quarter of the 500-pixel canvas above the centre
}

TEST_F(LayoutTest, SetGlobalScaleBringsTheWorldScaleBackEachSecond) {
    engine::GameObject* parent = engine().createObject("Parent");
    engine::GameObject* first = engine().createObject("First", parent);
    engine::GameObject* bar = engine().createObject("Bar", parent);
    // A sibling after Bar makes a lost place visible: put back at the end, Bar would have index 2.
    engine().createObject("Last", parent);
    parent->transform().setLocalScale({2.f, 2.f, 2.f});
    auto& keep = bar->addComponent<SetGlobalScale>();
    EXPECT_EQ(keep.parent.get(), parent);
    step();
    // The correction is not due yet, so Bar still inherits the parent's 2.
    EXPECT_NEAR(bar->transform().lossyScale().x, 2.f, 1e-5f);
    advance(1.05);
    EXPECT_NEAR(bar->transform().lossyScale().x, 1.f, 1e-5f);
    EXPECT_NEAR(bar->transform().localScale().x, 0.5f, 1e-5f);
    EXPECT_EQ(bar->parent(), parent);
    EXPECT_EQ(bar->siblingIndex(), 1);  // its place among the siblings is kept
    EXPECT_EQ(parent->child(0), first);
    parent->transform().setLocalScale({4.f, 4.f, 4.f});
    // With its local scale of 0.5 under a parent of 4, Bar would stand at 2. A second correction
    // has to bring it to 1, so one pass at the start is not enough.
    advance(1.0);
    EXPECT_NEAR(bar->transform().lossyScale().y, 1.f, 1e-5f);
}

TEST_F(LayoutTest, UIScaleMatchSizesFromTheScreenOneFrameLater) {
    engine().screen().height = 1000;
    engine::GameObject* kit = engine().createObject("Kit");
    kit->transform().setLocalScale({3.f, 1.f, 1.f});
    engine::GameObject* ui = engine().createObject("UiScale");
    ui->transform().setLocalScale({1.5f, 1.f, 1.f});
    engine::GameObject* stick = engine::createUiObject(engine(), "Stick", nullptr);
    // Kept inactive until the three references are set, so that activation finds them filled.
    stick->setActive(false);
    auto& fit = stick->addComponent<UIScaleMatch>();
    fit.rectTransform = stick->getComponent<engine::RectTransform>();
    fit.touchKitScale = kit;
    fit.uiScale = ui;
    stick->setActive(true);
    EXPECT_EQ(fit.size, engine::Vec2(0.f, 0.f));
    step(2);
    EXPECT_EQ(fit.size, engine::Vec2(200.f, 200.f));
    EXPECT_EQ(stick->getComponent<engine::RectTransform>()->layout().sizeDelta, engine::Vec2(200.f, 200.f));
    // The expected x and y equal 3 / 1.5, the kit's scale over that of the other object; z is
    // expected to be 0.
    EXPECT_EQ(stick->transform().localScale(), engine::Vec3(2.f, 2.f, 0.f));
}

}  // namespace
}  // namespace duvuzev
