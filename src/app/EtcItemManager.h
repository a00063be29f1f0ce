#pragma once
// The one place screens test, add and spend gold and diamonds; every change also refreshes the
// counters on screen. Balances live in the user data (UserSecureDataManager).
//
// The screens that show balances (the main menu with its status panel, the popups
// "PopUp_Status" and "PopUp_Character", the reward popup "PopUp_GetItem") are reached through
// CurrencyScreens. The module that shows them gives the core's manager an implementation from
// its core extension (CoreExtensions.h), while the core object is built:
//   .build = [](engine::Engine&, engine::GameObject&, Core& core) {
//       core.etcItemManager->SetScreens(std::make_unique<MenuCurrencyScreens>()); }
// The manager owns it, so it lives and ends with the core. Without one every screen counts as
// absent and is skipped.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace duvuzev {

class UserSecureDataManager;

class CurrencyScreens {
public:
    virtual ~CurrencyScreens() = default;
    // The main menu's current instance with its menu view set.
    virtual bool MainMenuShown() = 0;
    // UI_MainMenu.SetGoldCountText, then UI_MainMenuStatus.DefaultSetting (the status panel
    // redraws its costs and buttons against the new balance).
    virtual void SetMainMenuGold(double gold) = 0;
    virtual void SetMainMenuDiamond(double diamond) = 0;
    // CheckIsView of the popup manager.
    virtual bool PopupInView(std::string_view popup) = 0;
    // Writes one counter text ("textGoldCount", "textDiamondCount") of a popup.
    virtual void SetPopupCounter(std::string_view popup, std::string_view counter, const std::string& text) = 0;
    // Shows "PopUp_GetItem" (not in view first), gives it the picture and the count, then
    // activates it.
    virtual void ShowGetItem(std::string_view iconResource, float itemCount) = 0;
};

class EtcItemManager : public engine::Component {
public:
    static constexpr const char* kPopupStatus = "PopUp_Status";
    static constexpr const char* kPopupCharacter = "PopUp_Character";
    static constexpr const char* kGoldRatioRow = "Game_Base_GoldRatio";

    // Replaces the screens of this manager (nullptr: none). Every manager shows through the
    // core's (Core::etcItemManager), so a module sets them there.
    void SetScreens(std::unique_ptr<CurrencyScreens> screens) { screens_ = std::move(screens); }
    CurrencyScreens* Screens() const { return screens_.get(); }

    bool UseGoldAvailability(float useGoldCount);
    bool UseDiamondAvailability(float useDiamondCount);
    // Adds (a negative amount spends; the balance stops at 0), then refreshes the counters.
    // A non-finite amount changes nothing. Gold is added in double precision (a match's
    // earned gold with its bonuses is a double).
    void IncreaseOrDecreaseGold(double useGoldCount);
    void IncreaseOrDecreaseDiamond(float useDiamondCount);
    // Spends only what the balance holds: false (and nothing changes) for an amount above the
    // balance, a negative or a non-finite amount.
    bool TrySpendGold(float amount);
    bool TrySpendDiamond(float amount);

    void UpdateMainMenuUserGoldCount();
    void UpdateMainMenuUserDiamondCount();
    float GetUserGold();
    float GetUserDiamond();
    // setGold × (1 + the sum of the eight growth levels / "Game_Base_GoldRatio"); a ratio that
    // is not positive gives no bonus and an error line.
    float GetGoldRatioAllStatus(float setGold);
    void ShowRewardResultPopup(std::string_view itemKey, float itemCount);
    void CheatGold();

private:
    std::unique_ptr<CurrencyScreens> screens_;

    UserSecureDataManager* store() const;
    EtcItemManager& refresher();
    CurrencyScreens* shownScreens();
};

}  // namespace duvuzev
