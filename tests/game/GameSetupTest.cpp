#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Core.h"
#include "app/Localization.h"
#include "app/StartLoader.h"
#include "app/StaticSet.h"
#include "game/GameSetup.h"
#include "masterdata/MSPManager.h"
#include "match/flow/GamePlay.h"
#include "match/spawn/PlayerManager.h"
#include "app/UserSecureDataManager.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Text.h"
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

// A bot table that cannot be read fails the first match's preparation: the failure reaches the
// start-up, which stops there (the loader keeps its count and says the game could not start)
// instead of hiding the loader over a menu whose play button does nothing.
TEST_F(GameSetupTest, ABadTableStopsTheStartUpOnTheLoaderWithALine) {
    registerGame(engine(), GameOptions{false});
    engine().resources().registerBytes(std::string(MSPManager::kResourcePrefix) + "AI_Type",
                                       std::vector<uint8_t>{0x13, 0x37, 0x00, 0xff, 0x42, 0x17, 0x99, 0x01});
    ASSERT_TRUE(engine().loadScene(entrySceneName()));
    step(60);
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "GamePlay / InitAsync / step 2"));
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "StartLoader / start-up step 3"));
    ASSERT_NE(GamePlay::Instance(), nullptr);
    EXPECT_FALSE(GamePlay::Instance()->InitAsyncComplete);
    engine::GameObject* loader = engine().findIncludingInactive(StartLoader::kObjectName);
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->activeInHierarchy());
    StartLoader* l = loader->getComponent<StartLoader>();
    EXPECT_LT(l->currentProcessNum, 8.f);  // the preparation's own counts, not the start-up's end
    EXPECT_EQ(l->loadingText->text(), fmt::format("{} / 10", static_cast<int>(l->currentProcessNum)));
    ASSERT_TRUE(l->failureText);
    EXPECT_TRUE(l->failureText->gameObject().activeInHierarchy());
    EXPECT_EQ(l->failureText->text(), Localization::current().translate(StartLoader::kFailureTerm));
    EXPECT_NE(l->failureText->text(), StartLoader::kFailureTerm);  // a text of the table, not the key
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

// The menu shows the character the play button will start with: the default one on a fresh
// install, and another one once it is chosen and the user's player is set up with it.
TEST_F(GameSetupTest, TheMenuShowsTheUsersCharacter) {
    Core& core = startGame(false);
    for (int i = 0; i < 600 && !(GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete); ++i) step();
    ASSERT_TRUE(GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete);
    engine::UiDriver ui(engine());
    engine::GameObject* holder = ui.find("MainMenu/UI_MainMenu/UICharacter3D");
    ASSERT_NE(holder, nullptr);
    auto* view = holder->getComponent<engine::ModelView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->modelPath(), "3D/Characters/Character_0");
    EXPECT_NE(view->model(), nullptr);

    core.userSecureDataManager->SetCharacterPossession("Character_1");
    core.userSecureDataManager->SetCharacterSelected("Character_1");
    GamePlay::Find(&GamePlay::playerManager)->ApplyStatus();  // as the character popup's close does
    EXPECT_EQ(view->modelPath(), "3D/Characters/Character_1");
    EXPECT_NE(view->model(), nullptr);
}

}  // namespace
}  // namespace duvuzev
