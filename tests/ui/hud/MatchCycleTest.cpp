/*
 * Runs the match through its whole cycle: preparation, start, end by the player, the zone or the
 * escape, and the clearing that makes room for the next match. The tests drive the managers found
 * through hub() and compare the scene with two fixed pictures, expectPrepared and expectCleared.
 * The order matters: GameStart is refused until InitAsync has completed, and a cleared match must
 * be prepared again before it can start.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/MatchFixture.h"
#include "ui/hud/HudModule.h"
#include "match/flow/MapManager.h"
#include "match/flow/MatchData.h"
#include "platform/physics/KinematicCharacterMotor.h"
#include "match/zone/Spaceship_X.h"
#include "match/zone/ZoneCircle.h"
#include "platform/fx/Animator.h"
#include "platform/fx/FollowCamera.h"
#include "platform/input/TouchManager.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {
namespace {

// The match as the game shows it: with its in-match screen, which shows the result popup.
class MatchCycleTest : public testing::MatchTest {
protected:
    // The HUD module is registered before SetUp loads the match, because the screen builds itself
    // into the match's scene.
    MatchCycleTest() { registerHudModule(engine()); }
    void SetUp() override { loadMatch(); }

    UIPopUpManager& popups() { return *Core::Instance()->uiPopUpManager; }
    bool resultShown() { return popups().CheckIsView("PopUp_Result"); }
    // Needs both switches, so a false result says only that at least one of them is off.
    bool controlsOn() {
        engine::TouchManager& t = *hub()->touchKit_TouchManager;
        return t.controlsEnabled() && t.controlsEnabledOnTouch();
    }
    int characterCount() { return hub()->playerManager->playersPos->childCount() + bots()->childCount(); }

    // Every live in-match container is empty.
    void expectCleared() {
        // Callers check this directly after GameClear, with no frame between, so the containers
        // have to be empty at once and not at the end of the frame.
        EXPECT_EQ(characterCount(), 0);
        ItemDropManager& items = *hub()->itemDropManager;
        EXPECT_EQ(items.healingKitPos->childCount(), 0);
        EXPECT_EQ(items.starPointPos->childCount(), 0);
        EXPECT_EQ(items.randomBoxPos->childCount(), 0);
        for (auto& g : items.gemPos) EXPECT_EQ(g->childCount(), 0);
        EXPECT_EQ(hub()->battleRoyaleZone->fireEffectPos->childCount(), 0);
        EXPECT_EQ(hub()->etcPos->childCount(), 0);
        EXPECT_EQ(hub()->weaponPos->childCount(), 0);
        EXPECT_EQ(zone().CurrentSafeZone.Radius, BattleRoyaleZone::kEnlargedRadius);
        EXPECT_FALSE(zone().running());
        EXPECT_FALSE(playing());
        EXPECT_FALSE(controlsOn());
        EXPECT_TRUE(hub()->gameClearManager->isClear);
    }

    // An ASSERT in here leaves only this function; the calling test goes on after it. The user is
    // one of `maxCharacters`, hence one bot fewer: 20 characters make 19 bots.
    void expectPrepared(int maxCharacters) {
        EXPECT_TRUE(hub()->InitAsyncComplete);
        EXPECT_EQ(bots()->childCount(), maxCharacters - 1);
        for (int i = 0; i < bots()->childCount(); ++i) EXPECT_EQ(bots()->child(i)->name(), "AI_" + std::to_string(i));
        engine::GameObject* mapPos = hub()->mapManager->mapPos.get();
        ASSERT_EQ(mapPos->childCount(), 1);
        EXPECT_EQ(mapPos->child(0)->name(), "BG_1");
        EXPECT_EQ(hub()->battleRoyaleZone->fireEffectPos->childCount(), BattleRoyaleZone::kFirePatchCount);
        Spaceship_X* ship = hub()->battleRoyaleZone->Spaceship_0.get();
        ASSERT_NE(ship, nullptr);
        engine::Vec3 last = hub()->battleRoyaleZone->lastZoneCircle->transform().position();
        // The ship waits exactly on the last zone circle, where the match will close in.
        EXPECT_EQ(ship->transform().position(), last);
        EXPECT_EQ(zone().CurrentSafeZone.Radius, BattleRoyaleZone::kEnlargedRadius);
        EXPECT_FALSE(playing());
        EXPECT_FALSE(hub()->gameClearManager->isClear);
    }
};

TEST_F(MatchCycleTest, TwoWholeCyclesBackToBack) {
    const int n = MatchData::GameBase("Game_Base_MaxCharacterCount_FreeForAll")->Var_int_0;
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(::testing::Message() << "cycle " << cycle);
        // The task is held and stepped by hand, where prepare() would run it through, so that the
        // test can act in the middle and count frames.
        engine::Task<void> t = hub()->InitAsync();
        // Pressing play during the preparation does nothing.
        step();
        EXPECT_FALSE(hub()->gameStartManager->GameStart());
        EXPECT_FALSE(playing());
        int frames = 1;
        // The limit keeps a preparation that hangs from blocking the run; the frame count below
        // then fails.
        while (!t.done() && frames < 200) {
            step();
            ++frames;
        }
        // One end of frame per counted step and one per bot.
        EXPECT_EQ(frames, n + 4);
        expectPrepared(n);
        EXPECT_FALSE(controlsOn());

        ASSERT_TRUE(hub()->gameStartManager->GameStart());
        EXPECT_TRUE(playing());
        EXPECT_FALSE(hub()->gameStartManager->GameStart()) << "a second start is ignored";
        step();
        // The first wait set the current circle back from 1000 to circle 0 at once.
        EXPECT_EQ(zone().CurrentSafeZone.Radius, zone().ZoneCircles.front().PositionAndRadius.Radius);
        EXPECT_FALSE(GamePlay::MainMenuRoot()->activeSelf());
        EXPECT_TRUE(hub()->inGame_UI->activeSelf());
        EXPECT_TRUE(controlsOn());

        // The values differ by cycle (12.5 and 3, then 13.5 and 4), so the second cycle can't pass
        // on what the first left behind.
        user()->currentGold = 12.5 + cycle;
        user()->starPointCount = 3 + cycle;
        hub()->gameClearManager->GameClear();  // the pause popup's Click_Yes
        expectCleared();
        // The user is gone by now, so the result has to come from the copy kept in the play state.
        EXPECT_EQ(hub()->gamePlayState->goldCount, 12.5 + cycle);
        EXPECT_EQ(hub()->gamePlayState->starPointCount, 3 + cycle);
        EXPECT_TRUE(resultShown());
        EXPECT_TRUE(GamePlay::MainMenuRoot()->activeSelf());
        hub()->gameClearManager->GameClear();  // a later end only logs
        // Ten more frames give late work a chance to bring something back into the cleared match.
        step(10);
        expectCleared();
        // Left open, this popup would satisfy the next cycle's resultShown() by itself.
        popups().Hide("PopUp_Result");
    }
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(MatchCycleTest, TheZoneKillsTheUserAndEndsTheMatch) {
    prepare();
    ASSERT_TRUE(hub()->gameStartManager->GameStart());
    step();
    // Outside the first circle (radius 150 round the centre), inside the walls.
    user()->Motor->setPosition({158.f, 0.f, 0.f});
    bool died = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // Noted while the match runs, since the clearing removes the user and isDead can't be
            // read afterwards.
            if (Player* u = user(); u && u->isDead) died = true;
            return hub()->gameClearManager->isClear;
        },
        60 * 60));
    EXPECT_TRUE(died);
    expectCleared();
    EXPECT_TRUE(resultShown());
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(MatchCycleTest, TheEscapeClearsOnceAndNeverTheNextMatch) {
    prepare();
    ASSERT_TRUE(hub()->gameStartManager->GameStart());
    step();
    // Emptying the bots starts nothing by itself here; CheckAllKill finds none left and begins the
    // escape.
    hub()->aiPlayerManager->AllDestroy();  // the last bot's body went back to its pool
    hub()->gameClearManager->CheckAllKill();
    EXPECT_TRUE(hub()->gameClearManager->escapePending());
    EXPECT_FALSE(hub()->playerManager->playersPos->activeSelf());
    Spaceship_X* ship = hub()->battleRoyaleZone->Spaceship_0.get();
    ASSERT_NE(ship, nullptr);
    // With the characters hidden, the camera turns to the ship that takes off.
    EXPECT_EQ(hub()->playerManager->playerCamera->target(), &ship->gameObject());
    EXPECT_TRUE(ship->animation_Object->getBool(Spaceship_X::kLaunchParameter));

    // Click_Yes during the escape clears at once...
    hub()->gameClearManager->GameClear();
    expectCleared();
    popups().Hide("PopUp_Result");
    // ...and the next match, prepared before the escape delay would have ended, stays.
    prepare();
    // The escape clears about 3 s after it begins (see the next test), so 5 s would bring out a
    // delay left over from the match before.
    advance(5.0);
    EXPECT_TRUE(hub()->InitAsyncComplete);
    EXPECT_FALSE(hub()->gameClearManager->isClear);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(bots()->childCount(), 19);
}

TEST_F(MatchCycleTest, TheLastBotGoneStartsTheEscapeWhichClearsLater) {
    prepare();
    ASSERT_TRUE(hub()->gameStartManager->GameStart());
    step();
    hub()->gameClearManager->CheckAllKill();  // bots left: only the log line
    EXPECT_FALSE(hub()->gameClearManager->escapePending());
    hub()->aiPlayerManager->AllDestroy();
    hub()->gameClearManager->CheckAllKill();
    // Brackets the delay: no clear at 2.9 s, cleared by 3.1 s.
    advance(2.9);
    EXPECT_FALSE(hub()->gameClearManager->isClear);
    advance(0.2);
    EXPECT_TRUE(hub()->gameClearManager->isClear);
    EXPECT_TRUE(resultShown());
}

TEST_F(MatchCycleTest, AFailedStepIsReportedUndoneAndCanBeRetried) {
    // Kept so that the same zone can be put back for the retry.
    engine::Ref<Zone> z = hub()->battleRoyaleZone->zone;
    hub()->battleRoyaleZone->zone.reset();  // step 3 cannot set the zone up
    prepare();
    EXPECT_TRUE(logs().contains(engine::LogChannel::Fault, "GamePlay / InitAsync / step 3"));
    EXPECT_FALSE(hub()->InitAsyncComplete);
    // A failed preparation leaves no character behind, and the match can't be started from it.
    EXPECT_EQ(characterCount(), 0);
    EXPECT_FALSE(hub()->gameStartManager->GameStart());

    hub()->battleRoyaleZone->zone = z;
    prepare();
    EXPECT_TRUE(hub()->InitAsyncComplete);
    EXPECT_EQ(bots()->childCount(), 19);
    EXPECT_TRUE(hub()->gameStartManager->GameStart());
}

// The saved key is free text that ends up choosing a model, so a key without a row, a path or an
// empty string falls back to Character_0.
TEST_F(MatchCycleTest, TheSelectedCharacterNamesAModelOnlyWhenItIsARow) {
    struct Case {
        const char* saved;
        const char* key;
    } cases[] = {{"Character_3", "Character_3"}, {"Character_99", "Character_0"}, {"../../Core", "Character_0"}, {"", "Character_0"}};
    for (const Case& c : cases) {
        userData().SetCharacterSelected(c.saved);
        Player* p = hub()->playerManager->SpawnUserPlayer();
        EXPECT_EQ(p->characterKey, c.key) << c.saved;
        // The newest model is the last child, so an earlier one still hanging there does not
        // disturb the check.
        EXPECT_EQ(p->modelPos->child(p->modelPos->childCount() - 1)->name(), c.key);
    }
}

}  // namespace
}  // namespace duvuzev
