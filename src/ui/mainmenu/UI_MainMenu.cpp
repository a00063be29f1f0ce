/*
 * Shows the two balances and turns the menu's button presses into a match start or a popup. At
 * start it asks the currency manager to send the balances, which arrive through the two counter
 * setters. The popup buttons share one path, showPopup, and differ only in the popup name they
 * pass; the diamond counter and the shop button open the same popup.
 */
#include "ui/mainmenu/UI_MainMenu.h"

#include <fmt/format.h>

#include "app/CurrencyUtils.h"
#include "app/EtcItemManager.h"
#include "app/GameSoundManager.h"
#include "app/GameUtils.h"
#include "app/NumberFormat.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GameStartManager.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/UIPopUpManager.h"


namespace duvuzev {

namespace {
// NaN fails the comparison too, so it ends up as "0" without a test of its own.
std::string counterText(double v) { return v >= 0 ? CurrencyUtils::ToCostString(v) : std::string("0"); }

}  // namespace

void UI_MainMenu::onStart() {
    if (EtcItemManager* currency = popupscreen::Currency()) {
        currency->UpdateMainMenuUserDiamondCount();
        currency->UpdateMainMenuUserGoldCount();
    }
    if (GameSoundManager* sound = popupscreen::Sound()) {
        currentBGM = sound->GetSound();
        currentSFX = sound->GetFx();
        // The values just read are handed back unchanged; the two fields keep them as a copy taken
        // at start.
        sound->SetSound(currentBGM);
        sound->SetFx(currentSFX);
    }
    GameUtils::Log("게임시작");
}

void UI_MainMenu::SetGoldCountText(double goldValue) {
    if (engine::Text* t = textGoldCount.get()) t->setText(counterText(goldValue));
}

void UI_MainMenu::SetDiamondCountText(double diamondValue) {
    GameUtils::Log(fmt::format("SetDiamondCountText() {}", numfmt::toText(diamondValue)));
    if (engine::Text* t = textDiamondCount.get()) t->setText(counterText(diamondValue));
}

void UI_MainMenu::Click_GameStart() {
    // Presses while the next match is being prepared do nothing.
    GamePlay* prepared = GamePlay::Instance();
    // This test comes before any side effect, so a press that is refused neither stops the menu
    // music nor plays the click.
    if (!prepared || !prepared->InitAsyncComplete) return;
    if (GameSoundManager* sound = popupscreen::Sound()) sound->Stop("BGM_MainMenu_Loop");
    popupscreen::PlayClick();
    if (GameStartManager* start = GamePlay::Find(&GamePlay::gameStartManager)) start->GameStart();
}

void UI_MainMenu::showPopup(std::string_view name) {
    // The click sounds even when there is no popup manager to show anything.
    popupscreen::PlayClick();
    if (UIPopUpManager* popups = popupscreen::Popups()) popups->Show(std::string(name), true);
}

void UI_MainMenu::Btn_Option() { showPopup("PopUp_Setting"); }
void UI_MainMenu::Btn_Diamond() { showPopup("PopUp_Shop"); }
void UI_MainMenu::Btn_Shop() { showPopup("PopUp_Shop"); }
void UI_MainMenu::Btn_TimeGold() { showPopup("PopUp_TimeLoginReward"); }
void UI_MainMenu::Btn_AD_Gold() { showPopup("PopUp_AD_Gold"); }
void UI_MainMenu::Btn_Status() { showPopup("PopUp_Status"); }
void UI_MainMenu::Btn_Character() { showPopup("PopUp_Character"); }

}  // namespace duvuzev
