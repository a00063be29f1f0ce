/*
 * Prices the growth lines on the menu and buys single levels for them. DefaultSetting rebuilds the
 * lines from the current levels, the rows and the gold, and serves as the one refresh for
 * enabling, purchases and gold changes. The three button handlers all go through buyOne, which
 * checks the offer, buys, then refreshes. Levels, rows, costs and purchases come from growthshop,
 * so the panel holds no pricing rule of its own.
 */
#include "ui/mainmenu/UI_MainMenuStatus.h"

#include <string>

#include "app/EtcItemManager.h"
#include "app/GameUtils.h"
#include "masterdata/MSP_Status_Growth.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ElementRefs.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/StatusGrowthShop.h"

namespace duvuzev {

using engine::setShown;
using engine::setText;

void UI_MainMenuStatus::onEnable() {
    GameUtils::Log("#UI_MainMenuStatus#OnEnable");
    DefaultSetting();
}

void UI_MainMenuStatus::DefaultSetting() {
    for (int i = 0; i < kLines; ++i) {
        currentStatusIndex = i;
        // The line advertises the level to be bought, not the one owned: at level 4 it shows 5,
        // and the price below is worked out for 5.
        const int next = growthshop::Level(i) + 1;
        currentStatusLv[i] = next;
        setText(textStatusGrowthLV[i], GameUtils::LocFormat("Text_PopUp_Status_Status_Lv", std::to_string(next)));
        auto row = growthshop::Row(i);
        // The level text is already updated at this point; the price and the markers keep what
        // they showed before, and the remaining lines are still processed.
        if (!row) continue;  // no row: nothing to price (the fault is logged)
        const float price = GetStatusLvUpGold(i, static_cast<float>(next));
        setText(textStatusGrowthGold1[i], GameUtils::FloatRoundAndToString(price, 0));
        // The panel marks the maximum at the next level (the popup at the current one); each
        // marker that is not decided here keeps its state.
        EtcItemManager* currency = popupscreen::Currency();
        if (next >= row->MaxLV) {
            setShown(btnMaxLv[i], true);
        } else if (!(currency && currency->UseGoldAvailability(price))) {
            // A missing currency manager counts as too little gold, so the line is marked as
            // unaffordable rather than offered.
            setShown(btnLackOfGold[i], true);
        } else {
            setShown(btnMaxLv[i], false);
            setShown(btnLackOfGold[i], false);
        }
    }
}

float UI_MainMenuStatus::GetStatusLvUpGold(int statusIndex, float statusLv) {
    GameUtils::Log("#UI_MainMenuStatus#GetStatusLvUpGold");
    auto row = growthshop::Row(statusIndex);
    // A missing row yields 0, which is not a real price. DefaultSetting checks the row first, so
    // it never displays this 0; other callers have to tell the two apart themselves.
    return row ? growthshop::Cost(*row, statusLv) : 0.f;
}

bool UI_MainMenuStatus::SetUserStatusGrowthLvUp(int statusIndex, int lvUpCount) {
    GameUtils::Log("#UI_MainMenuStatus#SetUserStatusGrowthLvUp");
    return growthshop::Buy(statusIndex, lvUpCount);
}

void UI_MainMenuStatus::buyOne(int line, const char* handler) {
    GameUtils::Log(std::string("#UI_MainMenuStatus#") + handler);
    // A refused purchase changes nothing and makes no sound.
    if (!growthshop::OfferFor(line, 1).CanBuy()) return;
    popupscreen::PlayClick();
    SetUserStatusGrowthLvUp(line, 1);
    // The purchase raised the level, so the next level, its price and the markers are worked out
    // again before another press.
    DefaultSetting();
}

void UI_MainMenuStatus::Btn_StatusGrowth0_LvUp_1() { buyOne(0, "Btn_StatusGrowth0_LvUp_1"); }
void UI_MainMenuStatus::Btn_StatusGrowth1_LvUp_1() { buyOne(1, "Btn_StatusGrowth1_LvUp_1"); }
void UI_MainMenuStatus::Btn_StatusGrowth2_LvUp_1() { buyOne(2, "Btn_StatusGrowth2_LvUp_1"); }

}  // namespace duvuzev
