#include <gtest/gtest.h>

#include "app/Core.h"
#include "app/StaticSet.h"
#include "game/GameSetup.h"
#include "online/protocol/NetworkDataList.h"
#include "online/protocol/NetworkLoadingUI.h"
#include "online/protocol/NetworkManager.h"
#include "support/EngineTest.h"
#include "ui/popups/BackKeyManager.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {
namespace {

class GameSetupTest : public engine::testing::EngineTest {
protected:
    ~GameSetupTest() override { shutdown(); }

    Core& startGame(bool log) {
        registerGame(engine(), GameOptions{log});
        EXPECT_TRUE(engine().loadScene(entrySceneName()));
        step(30);
        Core* core = Core::Instance();
        EXPECT_NE(core, nullptr);
        return *core;
    }
};

// The composition root hangs every module's managers on the core, wired to each other as the
// game needs them.
TEST_F(GameSetupTest, TheCoreCarriesTheModulesManagersWired) {
    Core& core = startGame(false);
    ASSERT_TRUE(core.uiPopUpManager);
    ASSERT_TRUE(core.backKeyManager);
    EXPECT_EQ(core.uiPopUpManager->backKeyManager.get(), core.backKeyManager.get());
    EXPECT_EQ(core.backKeyManager->popUpManager.get(), core.uiPopUpManager.get());
    EXPECT_TRUE(core.networkDataList);
    EXPECT_TRUE(core.networkManager);
    ASSERT_TRUE(core.networkLoadingUI);
    EXPECT_FALSE(core.networkLoadingUI->gameObject().activeSelf());

    ASSERT_NE(core.uiPopUpManager->Show("PopUp_Status", true), nullptr);
    EXPECT_TRUE(core.uiPopUpManager->CheckIsView("PopUp_Status"));
    // No game server runs here: the start-up's cross-promotion request may fail, which the
    // request queue reports; nothing else may.
    EXPECT_EQ(faultCount() - logs().count(engine::LogChannel::Fault, "NetworkManager / Response_Error"), 0u);
}

// Every module's developer lines follow the game's one log switch.
TEST_F(GameSetupTest, EveryModulesDeveloperLinesFollowTheSwitch) {
    for (bool log : {false, true}) {
        restart();
        Core& core = startGame(log);
        core.uiPopUpManager->Show("PopUp_Status", true);
        bool popupLine = logged(engine::LogChannel::Debug, "UIPopUpManager / Show () PopUp_Status");
        bool dataLine = logged(engine::LogChannel::Debug, "MSPManager / Initialize()");
        EXPECT_EQ(popupLine, log);
        EXPECT_EQ(dataLine, log);
        if (!log) {
            EXPECT_TRUE(logs().lines(engine::LogChannel::Debug).empty());
        }
    }
}

}  // namespace
}  // namespace duvuzev
