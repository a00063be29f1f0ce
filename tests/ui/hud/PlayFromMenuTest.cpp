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
#include "match/bot/Player_AIBot.h"
#include "match/player/Player.h"
#include "match/spawn/ItemDropManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/status/Status.h"
#include "platform/physics/KinematicCharacterMotor.h"
#include "platform/ui/UiDriver.h"
#include "support/EngineTest.h"
#include "ui/hud/Player_UI.h"
#include "ui/hud/UI_InGame.h"
#include "ui/hud/UI_InGame_Ranking.h"
#include "ui/layout/UIFollowTarget.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {
namespace {

using engine::UiActResult;

constexpr const char* kMenu = "MainMenu/UI_MainMenu/";
constexpr const char* kStatus = "Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Panel/";
constexpr const char* kHud = "GamePlay/InGame_UI/";
constexpr const char* kStick = "GamePlay/InGame_UI/TouchKit/Stick";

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
    bool tap(const std::string& path) { return ui.tap(path); }
    static void place(Player& p, engine::Vec3 at) {
        if (p.Motor) p.Motor->setPosition(at);
        else p.transform().setPosition(at);
    }
    void fightABotDown() {
        std::vector<Player*> bots;
        for (engine::GameObject* c : engine().find("GamePlay")->find("aiPlayersPos")->children())
            if (auto* p = c->getComponent<Player>()) bots.push_back(p);
        ASSERT_FALSE(bots.empty());
        for (size_t i = 1; i < bots.size(); ++i) place(*bots[i], {300.f + 10.f * float(i), 0.f, 300.f});
        Player& me = user();
        Player& target = *bots[0];
        if (Player_AIBot* brain = target.playerAIBot.get()) brain->Stop_AI();
        place(me, {0.f, 0.f, 0.f});
        place(target, {0.f, 0.f, 30.f});
        step(5);
        Player_UI& bar = *Player_UI::Of(target);
        EXPECT_FLOAT_EQ(bar.hpFriendly->size(), 1.f);
        auto towards = [&] {
            engine::Vec3 d = target.transform().position() - me.transform().position();
            d.y = 0.f;
            return d;
        };
        bool hit = false;
        bool dead = false;
        for (int round = 0; !dead && round < 40; ++round) {
            for (int i = 0; i < 600 && glm::length(towards()) > 8.f; ++i) {
                engine::Vec3 d = glm::normalize(towards());
                ui.setStickFor(kStick, {d.x, d.z}, 1);
            }
            engine::Vec3 d = glm::normalize(towards());
            ui.setStickFor(kStick, {d.x, d.z}, 1);
            engine().input().press(engine::Key::Space);
            dead = runUntil([&] {
                hit = hit || (!target.isDead && bar.hpFriendly->size() < 1.f);
                return target.isDead;
            }, 40);
            engine().input().release(engine::Key::Space);
            if (!dead) dead = runUntil([&] { return target.isDead; }, 90);
        }
        step();
        ASSERT_TRUE(dead);
        EXPECT_TRUE(hit) << "the bar never showed a hit";
    }
    // Steers the user with the stick to the nearest gem, one gem after another, until the
    // user's score is above 0 (false when it never is within 30 s).
    bool collectUntilScored() {
        Player& me = user();
        ItemDropManager& items = *GamePlay::Instance()->itemDropManager;
        for (int frame = 0; frame < 1800 && me.currentScore == 0; ++frame) {
            engine::GameObject* nearest = nullptr;
            float best = 1e9f;
            for (const engine::ObjectRef& kind : items.gemPos)
                if (engine::GameObject* c = kind.get())
                    for (engine::GameObject* gem : c->children()) {
                        float d = glm::length(gem->transform().position() - me.transform().position());
                        if (d < best) best = d, nearest = gem;
                    }
            if (!nearest) return false;
            engine::Vec3 d = nearest->transform().position() - me.transform().position();
            d.y = 0.f;
            if (glm::length(d) > 1e-3f) d = glm::normalize(d);
            ui.setStickFor(kStick, {d.x, d.z}, 1);
        }
        ui.release(kStick);
        return me.currentScore > 0;
    }
    std::string text(const std::string& path) { return ui.text(path).value_or("<none>"); }
    Player& user() { return *GamePlay::Instance()->playerManager->userPlayer; }

    engine::UiDriver ui{engine()};
};

TEST_F(PlayFromMenuTest, NicknameGrowthAndPlayByClicksReachTheMatchAndItsScreen) {
    ASSERT_TRUE(runUntil([&] { return prepared(); }, 2000));
    Core& core = *Core::Instance();
    // Play is not offered while a popup covers the menu.
    ASSERT_TRUE(tap(std::string(kMenu) + "Btn_Status"));
    EXPECT_FALSE(tap(std::string(kMenu) + "Btn_GameStart"));
    ASSERT_TRUE(tap(std::string(kStatus) + "Btn_Close"));
    EXPECT_EQ(GamePlay::Instance()->gamePlayState->inGamePlayType, GamePlayState::InGamePlayType::Ready);

    ASSERT_EQ(ui.submit(std::string(kMenu) + "NickName/InputField_NickName", "Tester\n"), UiActResult::Done);
    EXPECT_EQ(core.instantDeviceID->GetNickName(), "Tester");

    core.etcItemManager->IncreaseOrDecreaseGold(500);
    const float atkBefore = user().status->Status_Type_ATK;
    ASSERT_TRUE(tap(std::string(kMenu) + "Btn_Status"));
    ASSERT_TRUE(tap(std::string(kStatus) + "Line_0/Btn_LvUp_1")) << ui.dump();
    EXPECT_EQ(core.userSecureDataManager->GetStatusGrowthLevel(0, 0), 1.f);
    EXPECT_EQ(text(std::string(kStatus) + "Line_0/Text_LV"), "Lv.1");
    ASSERT_TRUE(tap(std::string(kStatus) + "Btn_Close"));
    EXPECT_EQ(text(std::string(kMenu) + "TopBar/Text_GoldCount"), "384");  // 500 - 116
    EXPECT_EQ(text("MainMenu/UI_MainMenuStatus/Panel/Line_0/Text_LV"), "Lv.2");

    ASSERT_TRUE(tap(std::string(kMenu) + "Btn_GameStart"));
    GamePlay& hub = *GamePlay::Instance();
    EXPECT_EQ(hub.gamePlayState->inGamePlayType, GamePlayState::InGamePlayType::Play);
    EXPECT_FALSE(engine().findIncludingInactive("MainMenu")->activeSelf());
    EXPECT_TRUE(ui.active(std::string(kHud) + "UI_InGame/UI_StartMission"));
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

    ASSERT_TRUE(tap(std::string(kHud) + "UI_InGame/UI_InGame_Ranking/Btn_Ranking_Off")) << ui.dump();
    EXPECT_TRUE(ui.active(std::string(kHud) + "UI_InGame/UI_InGame_Ranking/Btn_Ranking_On"));

    // The user's name bar is on the game-view canvas, over the character, with the user's name.
    Player_UI& bar = *Player_UI::Of(user());
    EXPECT_EQ(bar.gameObject().parent(), hub.gameView_UI_Canvas.get());
    EXPECT_EQ(bar.textName->text(), "Tester");
    EXPECT_EQ(bar.uiFollowTarget->target.get(), &user().gameObject());
    EXPECT_FLOAT_EQ(bar.hpFriendly->size(), 1.f);

    advance(3.5);
    EXPECT_FALSE(ui.active(std::string(kHud) + "UI_InGame/UI_StartMission"));

    // The fight, through the action set: the user walks up to a still bot and holds fire until
    // it falls; its bar shows the hits and the kill counter counts it.
    fightABotDown();
    EXPECT_EQ(text(std::string(kHud) + "UI_InGame/Text_KillCount"), "1");
    EXPECT_EQ(user().killCount, 1);

    // The user walks over gems until its score moves: the ranking puts it above the bots that
    // have none, and its own row shows the new score.
    ASSERT_TRUE(collectUntilScored());
    const std::string score = std::to_string(user().currentScore);
    EXPECT_EQ(text(me + "Text_Score"), score);
    EXPECT_EQ(text(me + "Text_Rank"), std::to_string(ranking.meRank.rank));
    EXPECT_EQ(ranking.rankingList[static_cast<size_t>(ranking.meRank.rank - 1)].score, user().currentScore);
    EXPECT_GE(ranking.rankingList.front().score, user().currentScore);
    const std::string top = std::string(kHud) + "UI_InGame/UI_InGame_Ranking/Btn_Ranking_On/Rank_0/";
    EXPECT_EQ(text(top + "Text_Score"), std::to_string(ranking.rankingList.front().score));
    EXPECT_EQ(text(top + "Text_NickName"), ranking.rankingList.front().nickName);

    // The pause button opens the pause popup over the match.
    ASSERT_TRUE(tap(std::string(kHud) + "UI_InGame/Btn_Pause"));
    EXPECT_TRUE(core.uiPopUpManager->CheckIsView("PopUp_Pause"));
    // No game server runs here: the start-up's cross-promotion request may fail, which the
    // request queue reports; nothing else may.
    EXPECT_EQ(faultCount() - logs().count(engine::LogChannel::Fault, "NetworkManager / Response_Error"), 0u);
}

}  // namespace
}  // namespace duvuzev
