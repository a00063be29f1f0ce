/*
 * Drives the touch controls of a prepared match through simulated input and checks what reaches
 * the user's character. A UiDriver presses the on-screen stick and fire button by their paths, or
 * an input source sets the action directly; the following step() carries it to the player, whose
 * attack flag, shot count and move vector are then read. Because input is only taken up in a step,
 * a check made before stepping still sees the previous state. The scale and cool-down checks call
 * the manager directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/StaticSet.h"
#include "match/MatchRig.h"
#include "match/controls/InGameControllerManager.h"
#include "platform/input/InputActions.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/UiDriver.h"

namespace duvuzev {
namespace {

constexpr const char* kStick = "GamePlay/InGame_UI/TouchKit/Stick";
constexpr const char* kFire = "GamePlay/InGame_UI/TouchKit/ButtonA";

class InGameControllerManagerTest : public testing::MatchRig {
protected:
    // Keeping 0 parks every bot, the first at x = 300, z = 300 and each next one 10 further along
    // x, so none comes near the user while the controls are tested.
    InGameControllerManagerTest() : driver(engine()) { parkBots(0); }
    InGameControllerManager& controls() { return *hub->inGameControllerManager; }
    engine::UiDriver driver;
};

TEST(InGameControllerScale, ScreenRatioTable) {
    struct Row {
        const char* screen;
        float ratio, scale;
    };
    // The ratio is height over width. The expected scale falls by 2 for each unit above 0.5: 16:9
    // gives 1 - 2 * 0.0625 = 0.875. For 4:3 that would be 0.5, which the lower bound raises to
    // 0.6.
    for (const Row& r : {Row{"2:1", 0.5f, 1.f}, Row{"16:9", 0.5625f, 0.875f}, Row{"5:3", 0.6f, 0.8f},
                         Row{"16:10", 0.625f, 0.75f}, Row{"4:3, raised to the least", 0.75f, 0.6f}})
        EXPECT_NEAR(InGameControllerManager::ScaleFor(r.ratio, 2.f, 0.6f, 1.f), r.scale, 1e-6f) << r.screen;
}

// Without a screen the controls take the 2:1 ratio, whatever the screen; sized to the screen
// (through the in-match canvas's fitting) in tests/ui/hud/ControlsScreenFitTest.cpp.
TEST_F(InGameControllerManagerTest, WithoutAScreenTheControlsTakeTheWideRatio) {
    // 1600 by 1200 is 4:3, which would give 0.6 if the size were used; the expected 1 tells the
    // two cases apart.
    engine().screen().width = 1600;
    engine().screen().height = 1200;
    controls().SetScaleForScreen();
    EXPECT_NEAR(controls().touchButtonControl_A->transform().localScale().x, 1.f, 1e-6f);
}

TEST_F(InGameControllerManagerTest, HeldFireButtonFiresAndAPauseReleasesIt) {
    start();
    Player& p = user();
    ASSERT_EQ(driver.hold(kFire), engine::UiActResult::Done) << driver.dump();
    step();
    EXPECT_TRUE(p.isStartAttack);
    EXPECT_GE(p.usedWeaponCount, 1);

    hub->InGamePause();  // the pause popup opens over the match
    step();
    EXPECT_FALSE(p.isStartAttack);
    EXPECT_FALSE(p.startAttackTimer.active());
    driver.release(kFire);
    EXPECT_EQ(driver.hold(kFire), engine::UiActResult::NotInteractable);

    hub->InGameResume();
    // The attack flag is still set when holdFor returns; the release takes effect in the next
    // step.
    EXPECT_EQ(driver.holdFor(kFire, 2), engine::UiActResult::Done);
    EXPECT_TRUE(p.isStartAttack);
    step();
    EXPECT_FALSE(p.isStartAttack);
}

TEST_F(InGameControllerManagerTest, TapInsideOneFrameStartsAndStops) {
    start();
    Player& p = user();
    auto& actions = engine::InputActions::of(engine());
    uint32_t finger = actions.addSource();
    // Press and release both come before the step, so reading only the button's final state would
    // miss the shot.
    actions.setButton(finger, engine::ActionButton::Action2, true);
    actions.setButton(finger, engine::ActionButton::Action2, false);
    step();
    EXPECT_EQ(p.usedWeaponCount, 1);  // it fired once
    EXPECT_FALSE(p.isStartAttack);
}

TEST_F(InGameControllerManagerTest, StickTurnsAndRunsAtOnceUntilStopped) {
    start();
    Player& p = user();
    // Half deflection must still give a move input of 1: the stick sets a direction, not a speed.
    ASSERT_EQ(driver.setStick(kStick, {0.5f, 0.f}), engine::UiActResult::Done);
    step();
    engine::Vec3 f = p.forwardTransform->transform().forward();
    EXPECT_NEAR(f.x, 1.f, 1e-4f);  // stick right is world +x
    EXPECT_NEAR(p._moveInputVector.x, 1.f, 1e-4f);

    controls().StopControl();
    driver.release(kStick);
    driver.setStick(kStick, {0.f, 1.f});
    step(5);
    EXPECT_NEAR(p.forwardTransform->transform().forward().x, 1.f, 1e-4f);  // no longer steered
    EXPECT_NEAR(p._moveInputVector.x, 1.f, 1e-4f);                         // the last run goes on
    driver.release(kStick);

    controls().StartControl();
    step();
    EXPECT_EQ(p._moveInputVector, engine::Vec3(0.f));  // an idle stick stops the player
}

TEST_F(InGameControllerManagerTest, CoolDownFillRestartsAndRunsToItsEnd) {
    engine::Image& overlay = *controls().touchButtonControlBCoolTime;
    controls().StartCoolTime_ButtonB(2.f);
    EXPECT_FLOAT_EQ(overlay.fillAmount(), 1.f);
    // 60 steps are one second, half of the two-second fill.
    step(60);
    EXPECT_NEAR(overlay.fillAmount(), 0.5f, 0.02f);
    controls().StartCoolTime_ButtonB(2.f);  // again while running: from full
    EXPECT_FLOAT_EQ(overlay.fillAmount(), 1.f);
    step(30);
    controls().Init();  // the next preparation: hidden and empty; the running fill goes on
    EXPECT_FLOAT_EQ(overlay.fillAmount(), 0.f);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    // With the 30 steps before Init(), these 90 complete the two seconds of the second fill.
    step(90);
    EXPECT_NEAR(overlay.fillAmount(), 0.f, 1e-4f);  // ended where every cool-down ends
}

TEST_F(InGameControllerManagerTest, WithoutAPlayerOnlyLogs) {
    StaticSet::IsLog = true;
    start();
    // Dropped only after start(), so the match runs and the press finds no player to act on.
    controls().player.reset();
    ASSERT_EQ(driver.holdFor(kFire, 1), engine::UiActResult::Done);
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "InGameControllerManager / Player Null"));
    EXPECT_FALSE(user().isStartAttack);
}

}  // namespace
}  // namespace duvuzev
