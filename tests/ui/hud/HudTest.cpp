/*
 * Checks the ranking, the HP bar and the start banner on hand-built objects, with no match loaded.
 * The fixture makes the characters and the ranking table; a test then drives the widget by
 * SetScore, SetEnergy or ShowMessage and reads back its texts, size or active state. Ranking rows
 * are turned into strings, so that a whole table is compared at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/player/Player.h"
#include "match/status/Status.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineTest.h"
#include "ui/hud/Item_UserRankList.h"
#include "ui/hud/Player_UI.h"
#include "ui/hud/UI_InGame_Ranking.h"
#include "ui/hud/UI_StartMission.h"

namespace duvuzev {
namespace {

using engine::testing::EngineTest;

class HudTest : public EngineTest {
protected:
    ~HudTest() override { shutdown(); }

    // Names may repeat, as the twins below need. Tests that read the user's own row pass
    // PlayerType::Player.
    Player& character(const std::string& nick, GameDefine::PlayerType type = GameDefine::PlayerType::AI) {
        engine::GameObject* obj = engine().createObject(nick);
        auto& p = obj->addComponent<Player>();
        p.playerNickName = nick;
        p.playerType = type;
        return p;
    }

    // A ranking with `rows` visible rows and the user's row.
    UI_InGame_Ranking& ranking(int rows) {
        engine::GameObject* root = engine::createUiObject(engine(), "Ranking", nullptr);
        auto& r = root->addComponent<UI_InGame_Ranking>();
        // One turn more than `rows`: ranking(3) links rows 0 to 2 as the visible list and row 3 as
        // the user's own.
        for (int i = 0; i <= rows; ++i) {
            engine::GameObject* rowObj = engine::createUiObject(engine(), "Row", root);
            auto& row = rowObj->addComponent<Item_UserRankList>();
            row.rank = &engine::createUiObject(engine(), "Rank", rowObj)->addComponent<engine::Text>();
            row.nickName = &engine::createUiObject(engine(), "Nick", rowObj)->addComponent<engine::Text>();
            row.score = &engine::createUiObject(engine(), "Score", rowObj)->addComponent<engine::Text>();
            if (i < rows) r.textRankLists.emplace_back(&row);
            else r.textRankMe = &row;
        }
        // Comes after the linking, because Init also blanks the texts of the linked rows.
        r.Init();
        return r;
    }

    // A blank row reads as two spaces, the separators between three empty texts.
    static std::string row(const engine::Ref<Item_UserRankList>& r) {
        return r->rank->text() + " " + r->nickName->text() + " " + r->score->text();
    }
    static std::vector<std::string> rows(const UI_InGame_Ranking& r) {
        std::vector<std::string> out;
        for (const auto& item : r.textRankLists) out.push_back(row(item));
        return out;
    }
};

TEST_F(HudTest, TheRankingOrdersByScoreAndKeepsTheOrderOfEqualScores) {
    auto& r = ranking(5);
    Player& a = character("A");
    Player& b = character("B");
    Player& c = character("C");
    r.SetScore(a, 5);
    r.SetScore(b, 5);
    r.SetScore(c, 3);
    using V = std::vector<std::string>;
    EXPECT_EQ(rows(r), (V{"1 A 5", "2 B 5", "3 C 3", "  ", "  "}));  // fewer entries than rows
    // C draws level with A and B but stays behind them, as they had 5 first; only with 6 does it
    // pass both.
    r.SetScore(c, 5);
    EXPECT_EQ(rows(r), (V{"1 A 5", "2 B 5", "3 C 5", "  ", "  "}));
    r.SetScore(c, 6);
    EXPECT_EQ(rows(r), (V{"1 C 6", "2 A 5", "3 B 5", "  ", "  "}));
}

TEST_F(HudTest, TheUsersRowShowsItsPlaceBelowTheVisibleRows) {
    auto& r = ranking(3);
    Player& me = character("Me", GameDefine::PlayerType::Player);
    r.SetScore(me, 1);
    // The five bots score 10 to 14, all above the user's 1, which puts her sixth, outside the
    // three visible rows.
    for (int i = 0; i < 5; ++i) r.SetScore(character("Bot" + std::to_string(i)), 10 + i);
    EXPECT_EQ(row(r.textRankMe), "6 Me 1");
    EXPECT_EQ(rows(r), (std::vector<std::string>{"1 Bot4 14", "2 Bot3 13", "3 Bot2 12"}));
    EXPECT_EQ(r.meRank.rank, 6);
}

TEST_F(HudTest, AnEntryBelongsToItsCharacterNotToItsName) {
    auto& r = ranking(5);
    Player& bot = character("Early");
    Player& twin1 = character("Twin");
    Player& twin2 = character("Twin");
    Player& me = character("Me", GameDefine::PlayerType::Player);
    r.SetScore(bot, 0);
    r.SetScore(me, 0);
    // The match start draws the bot a new name, and the user renamed herself before playing.
    bot.playerNickName = "Late";
    me.playerNickName = "Me2";
    r.SetScore(bot, 0);
    r.SetScore(me, 0);
    r.SetScore(twin1, 2);
    r.SetScore(twin2, 1);
    using V = std::vector<std::string>;
    EXPECT_EQ(rows(r), (V{"1 Twin 2", "2 Twin 1", "3 Late 0", "4 Me2 0", "  "}));
    // Four characters, four entries. If entries were found by name, these calls would leave five:
    // Early, Me, Late, Me2 and a single Twin.
    EXPECT_EQ(r.rankingList.size(), 4u);
    EXPECT_EQ(row(r.textRankMe), "4 Me2 0");

    // The next match starts empty.
    r.Init();
    EXPECT_TRUE(r.rankingList.empty());
    EXPECT_EQ(rows(r), (V{"  ", "  ", "  ", "  ", "  "}));
}

TEST_F(HudTest, TheHpBarShowsTheHpFraction) {
    Player& p = character("P", GameDefine::PlayerType::Player);
    auto& status = p.gameObject().addComponent<Status>();
    p.status = &status;
    engine::GameObject* uiObj = engine::createUiObject(engine(), "PlayerUI", nullptr);
    auto& ui = uiObj->addComponent<Player_UI>();
    ui.player = &p;
    ui.hpFriendly = &engine::createUiObject(engine(), "HP", uiObj)->addComponent<engine::Scrollbar>();
    struct Case {
        float hp, current, fill;
    };
    // Half the HP fills half the bar, and 150 of 100 stops at 1. A negative current HP gives 0,
    // and so does a maximum of 0 or less, whatever the current HP is; 0 / 0 would otherwise be no
    // number at all.
    const Case cases[] = {{100, 50, 0.5f}, {100, 150, 1.f}, {100, -20, 0.f}, {0, 10, 0.f}, {-5, 10, 0.f}, {0, 0, 0.f}};
    for (const Case& c : cases) {
        status.Status_Type_HP = c.hp;
        status.Status_Type_Current_HP = c.current;
        // 0.3 is none of the expected fills, so a SetEnergy that left the bar alone would fail in
        // every case.
        ui.hpFriendly->setSize(0.3f);
        ui.SetEnergy();
        EXPECT_FLOAT_EQ(ui.hpFriendly->size(), c.fill) << c.hp << " " << c.current;
    }
}

TEST_F(HudTest, TheStartBannerHidesAfterItsTimeAndAnEarlyHideEndsTheWait) {
    engine::GameObject* obj = engine::createUiObject(engine(), "Banner", nullptr);
    auto& banner = obj->addComponent<UI_StartMission>();
    EXPECT_FALSE(obj->activeSelf());  // hidden when created
    banner.ShowMessage();
    EXPECT_TRUE(obj->activeSelf());
    // Together the two waits put the hiding between 2.9 and 3.1 s after ShowMessage.
    advance(2.9);
    EXPECT_TRUE(obj->activeSelf());
    advance(0.2);
    EXPECT_FALSE(obj->activeSelf());

    banner.ShowMessage();
    advance(1.0);
    obj->setActive(false);  // the match ended first
    obj->setActive(true);
    // This ends 3.5 s after the second ShowMessage, past the time at which its wait would have
    // hidden the banner had it outlived the switch-off.
    advance(2.5);
    EXPECT_TRUE(obj->activeSelf());  // the first wait no longer hides it
}

}  // namespace
}  // namespace duvuzev
