/*
 * Lets the player pause a running match and then resume it or give it up. Activating the view
 * calls InGamePause; each button then asks MatchPlaying whether a match is still there to act on,
 * and closes the popup either way.
 */
#include "ui/popups/PopUp_Pause.h"

#include "app/GameUtils.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

bool PopUp_Pause::MatchPlaying() {
    GamePlay* hub = GamePlay::Instance();
    // A missing hub or manager counts as no match, so callers that got true may use the hub and
    // its clear manager without testing them again.
    if (!hub || !hub->gamePlayState || !hub->gameClearManager) return false;
    return hub->gamePlayState->inGamePlayType == GamePlayState::InGamePlayType::Play &&
           !hub->gameClearManager->isClear;
}

void PopUp_Pause::onEnable() {
    if (GamePlay* hub = GamePlay::Instance()) hub->InGamePause();
}

void PopUp_Pause::Click_No() {
    if (!MatchPlaying()) {
        GameUtils::Log("PopUp_Pause / Click_No / no match is playing");
        popupscreen::Hide(kPopupName);
        return;
    }
    GamePlay::Instance()->InGameResume();
    popupscreen::Hide(kPopupName);
}

void PopUp_Pause::Click_Yes() {
    // Read before the popup hides, so the decision rests on the state at the press.
    bool playing = MatchPlaying();
    popupscreen::Hide(kPopupName);
    if (!playing) {
        GameUtils::Log("PopUp_Pause / Click_Yes / no match is playing");
        return;
    }
    GamePlay::Instance()->gameClearManager->GameClear();
}

engine::GameObject* PopUp_Pause::BuildView(engine::Engine& e) {
    using namespace popupview;
    PopupRoot r = buildRoot(e, kPopupName, {520.f, 320.f});
    auto& popup = r.root->addComponent<PopUp_Pause>();
    term(e, "Text_Title", r.panel, {0.f, 115.f}, {460.f, 50.f}, "Text_PopUp_Pause_Title");
    term(e, "Text_Question", r.panel, {0.f, 40.f}, {460.f, 60.f}, "Text_PopUp_Pause_Question");
    // The colours are crossed: giving up takes kNoColor, and resuming takes kYesColor.
    button(e, "Btn_Yes", r.panel, {-120.f, -80.f}, {200.f, 64.f}, "Text_PopUp_Pause_Yes", kNoColor)
        .onClick.bind(popup, "Click_Yes", &PopUp_Pause::Click_Yes);
    button(e, "Btn_No", r.panel, {120.f, -80.f}, {200.f, 64.f}, "Text_PopUp_Pause_No", kYesColor)
        .onClick.bind(popup, "Click_No", &PopUp_Pause::Click_No);
    return r.root;
}

}  // namespace duvuzev
