#include <gtest/gtest.h>

#include "match/MatchRig.h"
#include "match/bot/Player_AIBot.h"
#include "platform/input/InputActions.h"
#include "platform/ui/UiDriver.h"

namespace duvuzev {
namespace {

constexpr const char* kStick = "GamePlay/InGame_UI/TouchKit/Stick";

class MatchPlayTest : public testing::MatchRig {};

// The user walks, dashes and then fires at a bot until it dies, all through the action set:
// the on-screen stick steers and the fire key is held (the keyboard feeds the same actions).
TEST_F(MatchPlayTest, UserWalksDashesAndShootsABotDown) {
    start();
    parkBots(1);
    Player& me = user();
    Player& target = *bots()[0];
    if (Player_AIBot* brain = target.playerAIBot.get()) brain->Stop_AI();  // a still target
    place(me, {0.f, 0.f, 0.f});
    place(target, {0.f, 0.f, 30.f});
    step(5);
    engine::UiDriver driver(engine());

    // Walk north for a second.
    ASSERT_EQ(driver.setStick(kStick, {0.f, 1.f}), engine::UiActResult::Done);
    step(60);
    float walked = me.transform().position().z;
    EXPECT_GT(walked, 3.f);
    // Dash on: faster for its duration (the power-up's trigger is the pick-ups').
    me.StartDash();
    EXPECT_TRUE(me.isDash);
    step(20);
    EXPECT_GT(me.transform().position().z - walked, 20.f / 60.f * me.status->FinalMoveSpeed());
    ASSERT_EQ(driver.release(kStick), engine::UiActResult::Done);
    step(int(me.status->Status_Type_DashDuration * 60.f) + 5);
    EXPECT_FALSE(me.isDash);

    // Rounds until the bot falls: walk up to it (the stick also turns the user towards it),
    // then hold fire while the weapons in hand last, and let go so that they come back.
    auto towards = [&] {
        engine::Vec3 d = target.transform().position() - me.transform().position();
        d.y = 0.f;
        return d;
    };
    bool dead = false;
    int rounds = 0;
    while (!dead && rounds++ < 40) {
        for (int i = 0; i < 600 && glm::length(towards()) > 8.f; ++i) {
            engine::Vec3 d = glm::normalize(towards());
            driver.setStickFor(kStick, {d.x, d.z}, 1);
        }
        engine::Vec3 d = glm::normalize(towards());
        driver.setStickFor(kStick, {d.x, d.z}, 1);  // one frame of stick: face it
        engine().input().press(engine::Key::Space);
        dead = runUntil([&] { return target.isDead; }, 40);
        engine().input().release(engine::Key::Space);
        if (!dead) dead = runUntil([&] { return target.isDead; }, 90);
    }
    step();
    ASSERT_TRUE(dead) << "HP left " << target.status->Status_Type_Current_HP << " after " << rounds << " rounds";
    EXPECT_EQ(me.killCount, 1);
    EXPECT_FALSE(me.isStartAttack);  // the key's release stopped the fire
    EXPECT_EQ(faultCount(), 0u);
}

}  // namespace
}  // namespace duvuzev
