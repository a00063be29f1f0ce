#pragma once
// The main menu's own view: the gold and diamond counters, the nickname field, the play button
// and the buttons that open the menu popups (bound to the handlers below in the scene).
//
// The counters are written by the currency manager whenever a balance changes (and once at
// the menu's start); the menu never polls them.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace duvuzev {

class NickNameInput;

class UI_MainMenu : public engine::Component {
public:
    engine::Ref<engine::Text> textDiamondCount;
    engine::Ref<engine::Text> textGoldCount;
    engine::Ref<NickNameInput> nickNameInput;
    bool currentBGM = true;
    bool currentSFX = true;

    // The cost string of the amount; "0" for a negative amount (or NaN).
    void SetGoldCountText(double goldValue);
    void SetDiamondCountText(double diamondValue);

    // The play button: starts the prepared match. Ignored while the next match is being
    // prepared, after it has started or been cleared, and while a popup is shown over the menu.
    void Click_GameStart();

    void Btn_Option();
    void Btn_Diamond();
    void Btn_Shop();
    void Btn_TimeGold();
    void Btn_AD_Gold();
    void Btn_Status();
    void Btn_Character();

    void onStart() override;

private:
    void showPopup(std::string_view name);
};

}  // namespace duvuzev
