/*
 * Runs the pause popup over a real started match and checks what its two answers do to the touch
 * controls, the match state and the clearing of the match. The fixture loads the entry scene,
 * waits until the first match is prepared and starts it, so every test begins in play. Tests press
 * the buttons through the UI driver, except where the popup is already hidden and its handlers are
 * called directly.
 */
#include <gtest/gtest.h>

#include "app/Core.h"
#include "game/GameSetup.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/GameStartManager.h"
#include "platform/input/TouchManager.h"
#include "platform/ui/UiDriver.h"
#include "support/EngineTest.h"
#include "ui/popups/PopUp_Pause.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {
namespace {

constexpr const char* kPause = "Core/PopUpCanvas/SafeArea/PopUp_Pause(Clone)/Panel/";
using State = GamePlayState::InGamePlayType;

// The whole game, its first match prepared behind the menu and started.
class PauseTest : public engine::testing::EngineTest {
protected:
    PauseTest() {
        registerGame(engine(), GameOptions{false});
        engine().loadScene(entrySceneName());
        // Preparing the match takes many frames, and GameStart() needs it done. Instance() is
        // tested first because it can still be null in the early frames.
        EXPECT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }, 1200));
        EXPECT_TRUE(hub().gameStartManager->GameStart());
        step();
    }
    // Runs before the base destructor, so the game is taken down while the base fixture is still
    // whole.
    ~PauseTest() override { shutdown(); }

    GamePlay& hub() { return *GamePlay::Instance(); }
    UIPopUpManager& popups() { return *Core::Instance()->uiPopUpManager; }
    // Both flags have to be on for a true, so getting the controls back means getting both back.
    bool controls() {
        engine::TouchManager& t = *hub().touchKit_TouchManager;
        return t.controlsEnabled() && t.controlsEnabledOnTouch();
    }
    State state() { return hub().gamePlayState->inGamePlayType; }
    void pause() {
        popups().Show(PopUp_Pause::kPopupName, true);
        step();
    }
    engine::UiActResult press(const char* button) { return engine::UiDriver(engine()).click(std::string(kPause) + button); }
};

TEST_F(PauseTest, NoGivesTheControlsBack) {
    ASSERT_TRUE(controls());
    pause();
    EXPECT_FALSE(controls());
    EXPECT_EQ(state(), State::Play);  // the match runs on behind the popup
    EXPECT_EQ(press("Btn_No"), engine::UiActResult::Done);
    EXPECT_TRUE(controls());
    EXPECT_FALSE(popups().CheckIsView(PopUp_Pause::kPopupName));
    EXPECT_EQ(state(), State::Play);
}

TEST_F(PauseTest, YesClearsTheMatchLikeADeath) {
    pause();
    EXPECT_EQ(press("Btn_Yes"), engine::UiActResult::Done);
    EXPECT_FALSE(popups().CheckIsView(PopUp_Pause::kPopupName));
    EXPECT_TRUE(hub().gameClearManager->isClear);
    EXPECT_EQ(state(), State::Ready);
    EXPECT_TRUE(popups().CheckIsView("PopUp_Result"));
    EXPECT_FALSE(controls());  // not given back: the match is over
}

TEST_F(PauseTest, TheMatchResetHidesThePopupAndItsButtonsNeverReachTheNextMatch) {
    pause();
    auto* popup = popups().Get<PopUp_Pause>(PopUp_Pause::kPopupName);
    ASSERT_NE(popup, nullptr);
    hub().gameClearManager->GameClear();  // the user died behind the popup
    EXPECT_FALSE(popups().CheckIsView(PopUp_Pause::kPopupName));

    // The next match is prepared but not started: a stray press changes nothing of it.
    hub().gameClearManager->Init();
    ASSERT_EQ(state(), State::Ready);
    // The handlers are called on the pointer kept from before the clear, as the popup is hidden.
    // Acting on them would show: Yes would set isClear again, and No would switch the controls on
    // in a match that is still in Ready.
    popup->Click_Yes();
    EXPECT_FALSE(hub().gameClearManager->isClear);
    popup->Click_No();
    EXPECT_FALSE(controls());
    EXPECT_EQ(state(), State::Ready);
}

}  // namespace
}  // namespace duvuzev
