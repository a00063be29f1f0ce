/*
 * Checks the short-lived pooled effects of a match: muzzle flashes, floating damage numbers, the
 * transformation burst and the dead body. Each test triggers an effect through its manager or the
 * character, steps the engine at 60 steps a second, and counts the active copies under the
 * container they are shown in. Step counts run a little past the whole second, so a return due at
 * that second has happened.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/MatchRig.h"
#include "match/effects/Character_DeadBody.h"
#include "match/effects/FXPlay.h"
#include "match/effects/Fx_HitText.h"
#include "match/effects/GameEffectManager.h"
#include "match/effects/GameScoreManager.h"
#include "platform/fx/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/pool/Pools.h"
#include "platform/ui/Text.h"

namespace duvuzev {
namespace {

class EffectsTest : public testing::MatchRig {
protected:
    // The first bot stays near as the second shooter and as the victim.
    EffectsTest() { parkBots(1); }
    // Counts active direct children whose name begins with the prefix; a returned copy is inactive
    // and drops out. "FX_MuzzleFlare_0" doesn't match the zombie flash, whose name differs before
    // the digit.
    int shown(engine::GameObject* under, const std::string& prefix) {
        int n = 0;
        for (engine::GameObject* c : under->children())
            if (c->activeSelf() && c->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    engine::GameObject* temp() { return hub->tempPos.get(); }
};

TEST_F(EffectsTest, EachFlashGoesBackOneSecondAfterItsShot) {
    GameEffectManager& fx = *hub->gameEffectManager;
    fx.PlayGunFire(user());
    step(30);
    fx.PlayGunFire(user());
    fx.PlayGunFire(*bots()[0]);
    EXPECT_EQ(shown(temp(), "FX_MuzzleFlare_0"), 2);
    EXPECT_EQ(shown(temp(), "FX_MuzzleFlare_Zombie_0"), 1);
    // The first flash is now 62 steps old and gone, the second only 32. Another 30 steps bring the
    // second and the bot's to 62.
    step(32);
    EXPECT_EQ(shown(temp(), "FX_MuzzleFlare_0"), 1);
    step(30);
    EXPECT_EQ(shown(temp(), "FX_MuzzleFlare_0"), 0);
    EXPECT_EQ(shown(temp(), "FX_MuzzleFlare_Zombie_0"), 0);
}

TEST_F(EffectsTest, AFlashHandedOutAgainIsNotTakenBackByAnOldTimer) {
    GameEffectManager& fx = *hub->gameEffectManager;
    engine::ObjectPool& pool = *engine::Pools::of(engine()).find("GamePlayPools_Weapon");
    fx.PlayGunFire(user());
    ASSERT_EQ(shown(temp(), "FX_MuzzleFlare_0"), 1);
    engine::GameObject* first = nullptr;
    for (engine::GameObject* c : temp()->children())
        if (c->activeSelf() && c->name().rfind("FX_MuzzleFlare_0", 0) == 0) first = c;
    // The flash goes back while its one-second timer is still pending. At step 65 that timer is
    // over, but the copy handed out at step 40 is only 25 steps old and must stay; it goes after
    // its own second.
    pool.despawn(*first, temp());  // returned early by someone else
    step(40);
    fx.PlayGunFire(user());  // the same copy comes out again
    step(25);                // the first timer's second is over
    EXPECT_EQ(shown(temp(), "FX_MuzzleFlare_0"), 1);
    step(40);
    EXPECT_EQ(shown(temp(), "FX_MuzzleFlare_0"), 0);
}

TEST_F(EffectsTest, FloatingNumbersShowTheWholeDamage) {
    GameScoreManager& scores = *hub->gameScoreManager;
    engine::GameObject* canvas = hub->gameView_UI_Canvas.get();
    Player& victim = *bots()[0];
    // 100 HP outlasts both hits, 32.9 in total, so no death interferes with the numbers.
    victim.status->Status_Type_Current_HP = 100.f;
    victim.AddDamage(nullptr, 12.9f, false, true);
    victim.AddDamage(&user(), 20.f, true, true);
    ASSERT_EQ(shown(canvas, "Fx_HitText_Normal"), 1);
    ASSERT_EQ(shown(canvas, "Fx_HitText_Combo"), 1);
    for (engine::GameObject* c : canvas->children()) {
        if (c->activeSelf() && c->name().rfind("Fx_HitText_Normal", 0) == 0) {
            // The fraction is cut off: rounding 12.9 would show 13.
            EXPECT_EQ(c->getComponent<Fx_HitText>()->text->text(), "12");
        }
    }
    scores.ShowFX_HitText_Normal(victim.gameObject(), 3);
    step(62);
    EXPECT_EQ(shown(canvas, "Fx_HitText_Normal"), 0);  // each back after its second
    EXPECT_EQ(shown(canvas, "Fx_HitText_Combo"), 0);
}

TEST_F(EffectsTest, PooledEffectsStartOverAndTheBodyPlaysItsDeath) {
    GameEffectManager& fx = *hub->gameEffectManager;
    fx.PlayFXTransformation(user());
    engine::GameObject* burst = nullptr;
    for (engine::GameObject* c : temp()->children())
        if (c->activeSelf() && c->name().rfind("FX_Transformation_0", 0) == 0) burst = c;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), user().transform().position());
    engine::ParticleSystem& ps = *burst->getComponent<FXPlay>()->particles.at(0);
    EXPECT_EQ(ps.stopCount(), 1);  // stopped, then played: it starts over
    EXPECT_TRUE(ps.isPlaying());
    step(60);
    EXPECT_TRUE(burst->activeSelf());  // a burst lasts two seconds
    // 122 steps in total, just past the burst's two seconds.
    step(62);
    EXPECT_FALSE(burst->activeSelf());

    user().OnDead();
    // After the death the body is the first child under modelPos, and its animation must have been
    // started exactly once.
    engine::GameObject* body = user().modelPos->child(0);
    ASSERT_NE(body, nullptr);
    engine::Animator& a = *body->getComponent<Character_DeadBody>()->animator;
    EXPECT_EQ(a.currentState(engine::layerFromName("Upperbody")), "Dead");
    EXPECT_EQ(a.playCount(engine::layerFromName("Upperbody")), 1);
}

}  // namespace
}  // namespace duvuzev
