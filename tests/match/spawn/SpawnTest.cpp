/*
 * Checks what a match places in the world: bots, pick-ups, the camera's view of the user and the
 * weapon counter. Bots and pick-ups are created by work spread over frames, so the tests step the
 * match and count children under the parent objects. Limits come from master data rows that the
 * managers hold by pointer, and a test changes one by putting an altered copy in its place after
 * Init.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/StaticSet.h"
#include "match/MatchFixture.h"
#include "platform/fx/FollowCamera.h"
#include "platform/ui/Text.h"

namespace duvuzev {
namespace {

class SpawnTest : public testing::MatchTest {
protected:
    // Loads the match and no more; a test that needs the user's character calls SetPlayer itself.
    void SetUp() override { loadMatch(); }
    // Rows are shared and const, so the change goes into a copy and other holders of the row keep
    // their value.
    static std::shared_ptr<const MSP_Game_Base> withInt(const std::shared_ptr<const MSP_Game_Base>& row, int v) {
        auto copy = std::make_shared<MSP_Game_Base>(*row);
        copy->Var_int_0 = v;
        return copy;
    }
    int pickUps() {
        ItemDropManager& items = *hub()->itemDropManager;
        int n = items.healingKitPos->childCount() + items.starPointPos->childCount() + items.randomBoxPos->childCount();
        // Gems have several parents, one per entry of gemPos, and their counts are added up.
        for (auto& g : items.gemPos) n += g->childCount();
        return n;
    }
};

TEST_F(SpawnTest, BotsForACharacterCountOnePerFrameAtMostAHundred) {
    hub()->playerManager->SetPlayer();
    AIPlayerManager& ai = *hub()->aiPlayerManager;
    struct Case {
        // The character count includes the user: 20 characters mean 19 bots, while 150 would mean
        // 149 and stops at 100.
        int characters, bots;
    } cases[] = {{1, 0}, {2, 1}, {20, 19}, {150, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.characters << " characters");
        ai.AllDestroy();
        ai.Init();
        // Replaced after Init and before the task starts, so the spawn works with this case's
        // count.
        ai.Game_Base_MaxCharacterCount_FreeForAll = withInt(ai.Game_Base_MaxCharacterCount_FreeForAll, c.characters);
        engine::Task<void> t = ai.StartAIPlayerSpawnTimerAsync();
        // The task may place its first bot before it first waits, so one child is allowed before
        // any frame has run.
        int frames = 0, last = bots()->childCount();
        EXPECT_LE(last, 1);
        // The bound of 200 frames ends the loop if the task never finishes; 100 bots at one a
        // frame fit well within it.
        while (!t.done() && frames < 200) {
            step();
            ++frames;
            EXPECT_LE(bots()->childCount() - last, 1) << "one a frame";
            last = bots()->childCount();
        }
        ASSERT_TRUE(t.done());
        EXPECT_EQ(bots()->childCount(), c.bots);
        for (int i = 0; i < bots()->childCount(); ++i) EXPECT_EQ(bots()->child(i)->name(), "AI_" + std::to_string(i));
    }
    EXPECT_EQ(faultCount(), 0u);
}

TEST(SpawnLimits, TruncatedProductInSinglePrecision) {
    struct Case {
        float ratio;
        int base, limit;
    } cases[] = {{0.7f, 10, 7}, {0.5f, 5, 2}, {0.f, 5, 0}, {1.f, 30, 30}, {0.45f, 8, 3}, {0.3f, 10, 3}, {0.9f, 10, 9}};
    for (const Case& c : cases) EXPECT_EQ(ItemDropManager::Limit(c.ratio, c.base), c.limit) << c.ratio << " x " << c.base;
}

TEST_F(SpawnTest, TopUpFillsToTheLimitsAndEveryLoopStopsAtTheReset) {
    hub()->playerManager->SetPlayer();
    ItemDropManager& items = *hub()->itemDropManager;
    items.Init();
    items.StartItemDropTimer();
    step(3);
    EXPECT_EQ(items.runningLoops(), 4);
    items.AllDestroy();
    EXPECT_EQ(pickUps(), 0);
    // Loops were still waiting when the reset came. These frames give them the chance to wake up
    // and place something, which they must not do.
    step(120);
    EXPECT_EQ(pickUps(), 0) << "no loop goes on after the reset";
    EXPECT_EQ(items.runningLoops(), 0);

    items.Init();
    items.StartItemDropTimer();
    // Left alone, the loops end by themselves once the limits are filled.
    ASSERT_TRUE(runUntil([&] { return items.runningLoops() == 0; }, 600));
    // The zone's current step picks the ratio that scales the base counts.
    int step0 = zone().CurStep();
    float ratio = (*items.Game_Base_GetRatio_FreeForAll->Var_list_float_0)[static_cast<size_t>(step0)];
    EXPECT_EQ(items.randomBoxPos->childCount(), ItemDropManager::Limit(ratio, items.Game_Base_RandomBox_FreeForAll->Var_int_0));
    EXPECT_EQ(items.healingKitPos->childCount(), ItemDropManager::Limit(ratio, items.Game_Base_HealingKit_FreeForAll->Var_int_0));
    EXPECT_EQ(items.starPointPos->childCount(), ItemDropManager::Limit(ratio, items.Game_Base_StarPoint_FreeForAll->Var_int_0));
    for (size_t z = 0; z < items.gemPos.size(); ++z)
        EXPECT_EQ(items.gemPos[z]->childCount(), ItemDropManager::Limit(ratio, (*items.Game_Base_Gem_FreeForAll->Var_list_int_0)[z]));
    items.AllDestroy();
}

TEST_F(SpawnTest, AShortRatioListEndsTheLoopsWithoutPlacingAnything) {
    StaticSet::IsLog = true;
    ItemDropManager& items = *hub()->itemDropManager;
    items.Init();
    auto shortRow = std::make_shared<MSP_Game_Base>(*items.Game_Base_GetRatio_FreeForAll);
    // An empty list has no ratio even for the first step. The loops must log the row's name and
    // end without a fault.
    shortRow->Var_list_float_0 = std::vector<float>{};
    items.Game_Base_GetRatio_FreeForAll = shortRow;
    items.CheckItemAndSpawn();
    step(5);
    EXPECT_EQ(items.runningLoops(), 0);
    EXPECT_EQ(pickUps(), 0);
    EXPECT_TRUE(logged(engine::LogChannel::Error, "Game_Base_GetRatio_FreeForAll"));
    EXPECT_EQ(faultCount(), 0u);
    StaticSet::IsLog = false;
}

TEST_F(SpawnTest, CameraDistanceAndWeaponCounter) {
    PlayerManager& pm = *hub()->playerManager;
    pm.SetPlayer();
    engine::FollowCamera& cam = *pm.playerCamera;
    EXPECT_EQ(cam.target(), &pm.userPlayer->gameObject());
    pm.SetPlayerCameraDistance(80.f, 1.f, 50.f, 0.f);
    step();
    EXPECT_EQ(cam.distance(), 80.f);
    EXPECT_EQ(cam.minDistance, 80.f);
    EXPECT_EQ(cam.targetHeight, 1.f);
    EXPECT_EQ(cam.pitchAngle, 50.f);
    pm.SetPlayerCameraDistance(100.f, 2.f, 60.f, 1.f);
    pm.SetPlayerCameraDistance(90.f, 1.5f, 55.f, 0.f);  // replaces the running tweens
    // Leaves a surviving tween from the second call enough frames to pull the values towards 100
    // and 60.
    step(90);
    EXPECT_EQ(cam.distance(), 90.f);
    EXPECT_EQ(cam.pitchAngle, 55.f);

    Player& u = *pm.userPlayer;
    // The text shows what is left over what is available: 3 - 1 = 2, hence 2/3.
    u.availableWeaponCount = 3;
    u.usedWeaponCount = 1;
    pm.SetWeaponCountText();
    EXPECT_EQ(pm.weaponCountText->text(), "2/3");
}

}  // namespace
}  // namespace duvuzev
