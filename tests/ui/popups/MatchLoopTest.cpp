// Round the whole loop by clicks, as a player: menu -> match -> result -> menu, twice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Localization.h"
#include "online/protocol/NetworkLoadingUI.h"
#include "support/LocalizedTerms.h"

#include "ui/popups/GameFixture.h"
#include "ui/popups/PopUp_Result.h"

namespace duvuzev {
namespace {

constexpr const char* kResult = "PopUp_Result";

class MatchLoopTest : public testing::GameTest {
protected:
    // One match from the play button to the menu; the user gathers `gold` and `stars`. Returns
    // the gold the result popup credited.
    double playOnce(double gold, int stars) {
        EXPECT_TRUE(tap("MainMenu/UI_MainMenu/Btn_GameStart")) << ui.dump();
        EXPECT_EQ(hub().gamePlayState->inGamePlayType, GamePlayState::InGamePlayType::Play);
        advance(1.0);
        // What the pick-ups of the match would have given the user.
        user().currentGold = gold;
        user().starPointCount = stars;
        EXPECT_TRUE(tap("GamePlay/InGame_UI/UI_InGame/Btn_Pause"));
        EXPECT_TRUE(tap(popupPath("PopUp_Pause", "Panel/Btn_Yes"))) << ui.dump();
        EXPECT_TRUE(popups().CheckIsView(kResult));
        PopUp_Result* result = popups().Get<PopUp_Result>(kResult);
        if (!result) return 0;
        EXPECT_TRUE(runUntil([&] { return ui.active(popupPath(kResult, "Panel/Buttons/Btn_MainMenu")); }, 1200));
        const double earned = result->earnedGold;
        EXPECT_TRUE(tap(popupPath(kResult, "Panel/Buttons/Btn_MainMenu")));
        EXPECT_TRUE(runUntil([&] { return !popups().CheckIsView(kResult) && prepared(); }, 1200));
        EXPECT_TRUE(ui.active("MainMenu/UI_MainMenu/Btn_GameStart"));
        return earned;
    }
};

TEST_F(MatchLoopTest, TwoMatchesCreditGoldCarryStarsAndOfferTheSurveyAfterTheSecond) {
    start();
    // Bars of 10 stars; 13 stars make one bar and carry 3.
    const double first = playOnce(40, 13);
    EXPECT_GE(first, 40 + 50);
    EXPECT_DOUBLE_EQ(store().GetGold(), first);
    EXPECT_EQ(store().GetStarPointCount(), 3);
    EXPECT_FALSE(popups().CheckIsView("PopUp_UserSurvey"));

    // 3 carried + 6 earned: no full bar, 9 carried, no bonus.
    const double second = playOnce(25, 6);
    EXPECT_DOUBLE_EQ(second, 25);
    EXPECT_DOUBLE_EQ(store().GetGold(), first + second);
    EXPECT_EQ(store().GetStarPointCount(), 9);
    EXPECT_TRUE(popups().CheckIsView("PopUp_UserSurvey"));
    // No game server runs here: only the start-up's cross-promotion request may fail.
    EXPECT_EQ(faultCount() - logs().count(engine::LogChannel::Fault, "NetworkManager / Response_Error"), 0u);
}

// The character and result screens and the loading overlay show no key in place of a text.
TEST_F(MatchLoopTest, EveryTermOfTheCharacterResultAndLoadingScreensHasItsTexts) {
    start();
    std::set<std::string> terms;
    for (const char* path : {"PopUpPools/PopUp_Character", "PopUpPools/PopUp_Character_Cell", "PopUpPools/PopUp_Result"}) {
        engine::GameObject* obj = engine().instantiate(path);
        ASSERT_NE(obj, nullptr) << path;
        testing::collectTerms(*obj, terms);
    }
    testing::collectTerms(core->networkLoadingUI->gameObject(), terms);
    for (const char* expected : {"Text_PopUp_Character_Btn_Select", "Text_PopUp_Result_Btn_MainMenu", "Text_Loading"})
        EXPECT_TRUE(terms.count(expected)) << expected;
    testing::expectTextsInEveryLanguage(Localization::of(engine()), terms);
}

}  // namespace
}  // namespace duvuzev
