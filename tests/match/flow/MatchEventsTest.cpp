#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchFixture.h"
#include "match/flow/MatchEvents.h"

namespace duvuzev {
namespace {

// The match alone, with nobody showing it: it builds and plays without a screen, and tells
// what a screen would show through its events.
class MatchEventsTest : public testing::MatchTest {
protected:
    void SetUp() override {
        MatchEvents& events = MatchEvents::of(engine());
        events.PreparationStarted.add([this] { said.push_back("PreparationStarted"); });
        events.PlayerInitialised.add([this](Player& p) { said.push_back("PlayerInitialised " + p.playerNickName); });
        events.EnergyChanged.add([this](Player& p) { said.push_back("EnergyChanged " + p.playerNickName); });
        events.ScoreChanged.add([this](const Player& p, int score) {
            said.push_back("ScoreChanged " + p.playerNickName + " " + std::to_string(score));
        });
        events.KillCountChanged.add([this](int n) { said.push_back("KillCountChanged " + std::to_string(n)); });
        events.StarCountChanged.add([this](int n) { said.push_back("StarCountChanged " + std::to_string(n)); });
        events.PreparationBarPlaced.add([this](Player&) { said.push_back("PreparationBarPlaced"); });
        events.MatchStarted.add([this] { said.push_back("MatchStarted"); });
        events.MatchReset.add([this] { said.push_back("MatchReset"); });
        events.MatchCleared.add([this] { said.push_back("MatchCleared"); });
        loadMatch();
    }

    int count(const std::string& what) const {
        int n = 0;
        for (const std::string& s : said) n += s == what;
        return n;
    }
    size_t at(const std::string& what) const {
        for (size_t i = 0; i < said.size(); ++i)
            if (said[i] == what) return i;
        return said.size();
    }

    std::vector<std::string> said;
};

TEST_F(MatchEventsTest, TheMatchBuildsAndPlaysWithoutAScreen) {
    // Nothing of the screen is built: the canvases are the match's only.
    engine::GameObject* inGame = hub()->inGame_UI.get();
    ASSERT_NE(inGame, nullptr);
    EXPECT_EQ(inGame->find("UI_InGame"), nullptr);
    EXPECT_EQ(inGame->find("UI_StartMission"), nullptr);
    EXPECT_NE(inGame->find("GameView_UI_Canvas"), nullptr);

    prepare();
    ASSERT_TRUE(hub()->InitAsyncComplete);
    ASSERT_NE(user(), nullptr);
    EXPECT_FALSE(user()->playerUI);
    ASSERT_TRUE(hub()->gameStartManager->GameStart());
    step(30);
    EXPECT_TRUE(playing());
    hub()->gameClearManager->GameClear();
    EXPECT_TRUE(hub()->gameClearManager->isClear);
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(MatchEventsTest, APreparationAndAStartTellTheirChangesInOrder) {
    prepare();
    const std::string me = user()->playerNickName;
    // The counters start afresh before any character is set up; the user is set up (bar, HP,
    // counters at 0) and enters the ranking with 0, then its bar takes its place behind the menu.
    ASSERT_EQ(count("PreparationStarted"), 1);
    EXPECT_LT(at("PreparationStarted"), at("PlayerInitialised " + me));
    EXPECT_LT(at("KillCountChanged 0"), at("PlayerInitialised " + me));
    EXPECT_LT(at("StarCountChanged 0"), at("PlayerInitialised " + me));
    EXPECT_LT(at("PlayerInitialised " + me), at("EnergyChanged " + me));
    EXPECT_LT(at("EnergyChanged " + me), at("ScoreChanged " + me + " 0"));
    EXPECT_LT(at("ScoreChanged " + me + " 0"), at("PreparationBarPlaced"));
    // Every bot set up tells its score of 0 too.
    int bots = 0;
    for (const std::string& s : said) bots += s.rfind("PlayerInitialised ", 0) == 0;
    int zeros = 0;
    for (const std::string& s : said) zeros += s.rfind("ScoreChanged ", 0) == 0 && s.ends_with(" 0");
    EXPECT_GT(bots, 1);
    EXPECT_EQ(zeros, bots);

    said.clear();
    ASSERT_TRUE(hub()->gameStartManager->GameStart());
    EXPECT_EQ(count("MatchStarted"), 1);
    said.clear();
    hub()->gameClearManager->GameClear();
    // The reset (no pause popup may outlive it) comes before the result is due, once.
    ASSERT_EQ(count("MatchReset"), 1);
    ASSERT_EQ(count("MatchCleared"), 1);
    EXPECT_LT(at("MatchReset"), at("MatchCleared"));
    hub()->gameClearManager->GameClear();  // a later end only logs
    EXPECT_EQ(count("MatchCleared"), 1);
}

}  // namespace
}  // namespace duvuzev
