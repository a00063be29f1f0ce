#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "app/InstantDeviceID.h"
#include "app/UserSecureDataManager.h"
#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "match/status/Status.h"
#include "platform/ui/UiDriver.h"
#include "support/EngineTest.h"
#include "ui/hud/Player_UI.h"
#include "ui/hud/UI_InGame.h"
#include "ui/hud/UI_InGame_Ranking.h"
#include "ui/layout/UIFollowTarget.h"

namespace duvuzev {
namespace {

using engine::UiActResult;

constexpr const char* kMenu = "MainMenu/UI_MainMenu/";
constexpr const char* kStatus = "Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Panel/";
constexpr const char* kHud = "GamePlay/InGame_UI/";

class PlayFromMenuTest : public engine::testing::EngineTest {
protected:
    PlayFromMenuTest() {
        registerGame(engine(), GameOptions{});
        EXPECT_TRUE(engine().loadScene(entrySceneName()));
    }
    ~PlayFromMenuTest() override { shutdown(); }

    bool prepared() {
        GamePlay* hub = GamePlay::Instance();
        return hub && hub->InitAsyncComplete;
    }
    std::string text(const std::string& path) { return ui.text(path).value_or("<none>"); }
    Player& user() { return *GamePlay::Instance()->playerManager->userPlayer; }

    engine::UiDriver ui{engine()};
};

TEST_F(PlayFromMenuTest, NicknameGrowthAndPlayByClicksReachTheMatchAndItsScreen) {
    ASSERT_TRUE(runUntil([&] { return prepared(); }, 2000));
    Core& core = *Core::Instance();
    // Play is not offered while a popup covers the menu.
    ASSERT_EQ(ui.click(std::string(kMenu) + "Btn_Status"), UiActResult::Done);
    EXPECT_EQ(ui.click(std::string(kMenu) + "Btn_GameStart"), UiActResult::Blocked);
    ASSERT_EQ(ui.click(std::string(kStatus) + "Btn_Close"), UiActResult::Done);

    ASSERT_EQ(ui.submit(std::string(kMenu) + "NickName/InputField_NickName", "Tester\n"), UiActResult::Done);
    EXPECT_EQ(core.instantDeviceID->GetNickName(), "Tester");

    core.etcItemManager->IncreaseOrDecreaseGold(500);
    const float atkBefore = user().status->Status_Type_ATK;
    ASSERT_EQ(ui.click(std::string(kMenu) + "Btn_Status"), UiActResult::Done);
    ASSERT_EQ(ui.click(std::string(kStatus) + "Line_0/Btn_LvUp_1"), UiActResult::Done) << ui.dump();
    EXPECT_EQ(core.userSecureDataManager->GetStatusGrowthLevel(0, 0), 1.f);
    EXPECT_EQ(text(std::string(kStatus) + "Line_0/Text_LV"), "Lv.1");
    ASSERT_EQ(ui.click(std::string(kStatus) + "Btn_Close"), UiActResult::Done);
    EXPECT_EQ(text(std::string(kMenu) + "TopBar/Text_GoldCount"), "384");  // 500 - 116, rounded by the counter

    ASSERT_EQ(ui.click(std::string(kMenu) + "Btn_GameStart"), UiActResult::Done);
    GamePlay& hub = *GamePlay::Instance();
    EXPECT_EQ(hub.gamePlayState->inGamePlayType, GamePlayState::InGamePlayType::Play);
    EXPECT_FALSE(engine().findIncludingInactive("MainMenu")->activeSelf());
    EXPECT_TRUE(ui.active(std::string(kHud) + "UI_StartMission"));
    // The level bought in the menu counts from the start: growth line 0 adds 1 attack a level.
    EXPECT_FLOAT_EQ(user().status->Status_Type_ATK, atkBefore + 1.f);

    EXPECT_EQ(text(std::string(kHud) + "UI_InGame/Text_KillCount"), "0");
    EXPECT_EQ(text(std::string(kHud) + "UI_InGame/Text_StarCount"), "0");
    UI_InGame_Ranking& ranking = *hub.uiInGame->uiInGameRanking;
    // One entry per character: the bots renamed at the start left no score-0 rows behind.
    std::set<std::pair<uint32_t, uint32_t>> characters;
    for (const auto& entry : ranking.rankingList) characters.insert({entry.player.index, entry.player.generation});
    EXPECT_EQ(characters.size(), ranking.rankingList.size());
    EXPECT_EQ(ranking.rankingList.size(), static_cast<size_t>(1 + engine().find("GamePlay")->find("aiPlayersPos")->childCount()));
    EXPECT_EQ(ranking.meRank.nickName, "Tester");
    const std::string me = std::string(kHud) + "UI_InGame/UI_InGame_Ranking/Btn_Ranking_On/Rank_Me/";
    EXPECT_EQ(text(me + "Text_NickName"), "Tester");

    ASSERT_EQ(ui.click(std::string(kHud) + "UI_InGame/UI_InGame_Ranking/Btn_Ranking_Off"), UiActResult::Done) << ui.dump();
    EXPECT_TRUE(ui.active(std::string(kHud) + "UI_InGame/UI_InGame_Ranking/Btn_Ranking_On"));

    // The user's name bar is on the game-view canvas, over the character, with the user's name.
    Player_UI& bar = *Player_UI::Of(user());
    EXPECT_EQ(bar.gameObject().parent(), hub.gameView_UI_Canvas.get());
    EXPECT_EQ(bar.textName->text(), "Tester");
    EXPECT_EQ(bar.uiFollowTarget->target.get(), &user().gameObject());
    EXPECT_FLOAT_EQ(bar.hpFriendly->size(), 1.f);

    advance(3.5);
    EXPECT_FALSE(ui.active(std::string(kHud) + "UI_StartMission"));
    EXPECT_EQ(faultCount(), 0u);
}

}  // namespace
}  // namespace duvuzev
