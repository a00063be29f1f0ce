#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Localization.h"
#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/ui/LocalizedText.h"
#include "support/EngineTest.h"

namespace duvuzev {
namespace {

class ScreenTermsTest : public engine::testing::EngineTest {
protected:
    ~ScreenTermsTest() override { shutdown(); }

    void collect(engine::GameObject& obj, std::set<std::string>& terms) {
        if (auto* t = obj.getComponent<engine::LocalizedText>(); t && !t->term().empty()) terms.insert(t->term());
        for (engine::GameObject* c : obj.children()) collect(*c, terms);
    }
};

// Every term that the menu, the status popup and the in-match screen show has its text in both
// languages (a missing one would show its key on screen).
TEST_F(ScreenTermsTest, EveryTermOfTheMenuAndTheMatchScreenHasItsTexts) {
    registerGame(engine(), GameOptions{});
    ASSERT_TRUE(engine().loadScene(entrySceneName()));
    ASSERT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }, 2000));
    std::set<std::string> terms;
    for (engine::GameObject* root : engine().roots()) collect(*root, terms);
    engine::GameObject* popup = engine().instantiate("PopUpPools/PopUp_Status");
    ASSERT_NE(popup, nullptr);
    collect(*popup, terms);
    for (const char* expected : {"Text_MainMenu_Btn_GameStart", "Text_PopUp_Status_MaxLv", "Text_InGame_Ranking",
                                 "Text_StatusGrowth_Name_6"})
        EXPECT_TRUE(terms.count(expected)) << expected;

    Localization& loc = Localization::of(engine());
    for (const char* language : {"Korean", "English"}) {
        ASSERT_TRUE(loc.setCurrentLanguage(language));
        for (const auto& t : terms) EXPECT_TRUE(loc.hasTerm(t)) << language << " " << t;
    }
}

}  // namespace
}  // namespace duvuzev
