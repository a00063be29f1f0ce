#pragma once
// The screens that the currency manager refreshes (EtcItemManager's CurrencyScreens): the main
// menu's counters and status panel, and the counters of the popups in view. A popup's counter
// is the Text on the object named after it ("textGoldCount", "textDiamondCount") anywhere in
// the popup's view, so every popup that shows a balance names its counter objects so.

#include <string>
#include <string_view>

#include "app/EtcItemManager.h"

namespace duvuzev {

class MenuCurrencyScreens final : public CurrencyScreens {
public:
    bool MainMenuShown() override;
    void SetMainMenuGold(double gold) override;
    void SetMainMenuDiamond(double diamond) override;
    bool PopupInView(std::string_view popup) override;
    void SetPopupCounter(std::string_view popup, std::string_view counter, const std::string& text) override;
    void ShowGetItem(std::string_view iconResource, float itemCount) override;
};

}  // namespace duvuzev
