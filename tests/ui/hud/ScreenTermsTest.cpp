#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Localization.h"
#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "platform/core/Engine.h"
#include "support/EngineTest.h"
#include "support/LocalizedTerms.h"

namespace duvuzev {
namespace {

class ScreenTermsTest : public engine::testing::EngineTest {
protected:
    ~ScreenTermsTest() override { shutdown(); }
};

// Every term that the menu, the status popup and the in-match screen show has its text in both
// languages (a missing one would show its key on screen).
TEST_F(ScreenTermsTest, EveryTermOfTheMenuAndTheMatchScreenHasItsTexts) {
    registerGame(engine(), GameOptions{});
    ASSERT_TRUE(engine().loadScene(entrySceneName()));
    ASSERT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }, 2000));
    std::set<std::string> terms;
    for (engine::GameObject* root : engine().roots()) testing::collectTerms(*root, terms);
    engine::GameObject* popup = engine().instantiate("PopUpPools/PopUp_Status");
    ASSERT_NE(popup, nullptr);
    testing::collectTerms(*popup, terms);
    for (const char* expected : {"Text_MainMenu_Btn_GameStart", "Text_PopUp_Status_MaxLv", "Text_InGame_Ranking",
                                 "Text_StatusGrowth_Name_6"})
        EXPECT_TRUE(terms.count(expected)) << expected;

    testing::expectTextsInEveryLanguage(Localization::of(engine()), terms);
}

}  // namespace
}  // namespace duvuzev
