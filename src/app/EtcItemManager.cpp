/*
 * Reads and changes the gold and diamonds held in the core's user data and pushes new balances to
 * the currency screens in view. A spend passes the balance check, then writes the store, and only
 * then refreshes the counters from it, so the screens show the stored value and not the requested
 * change. The store is looked up anew at each use; without one the checks fail, changes do nothing
 * and the getters return 0.
 */
#include "app/EtcItemManager.h"

#include <cmath>
#include <fmt/format.h>

#include "app/AppMasterData.h"
#include "app/Core.h"
#include "app/CurrencyUtils.h"
#include "app/GameUtils.h"
#include "app/NumberFormat.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Engine.h"

namespace duvuzev {

UserSecureDataManager* EtcItemManager::store() const {
    Core* core = Core::Instance();
    return core ? core->userSecureDataManager.get() : nullptr;
}

// The counters are refreshed by the core's manager (normally this one).
EtcItemManager& EtcItemManager::refresher() {
    Core* core = Core::Instance();
    return core && core->etcItemManager ? *core->etcItemManager : *this;
}

// The screens set on the core's manager; a second EtcItemManager shows through them too.
CurrencyScreens* EtcItemManager::shownScreens() { return refresher().screens_.get(); }

bool EtcItemManager::UseGoldAvailability(float useGoldCount) {
    UserSecureDataManager* s = store();
    // Compared in double because a float cannot hold every large balance: 99,999,999 would round
    // to 100,000,000 and pass for a price of that size.
    return s && s->GetGold() >= static_cast<double>(useGoldCount);
}

bool EtcItemManager::UseDiamondAvailability(float useDiamondCount) {
    UserSecureDataManager* s = store();
    return s && s->GetDiamond() >= static_cast<double>(useDiamondCount);
}

// Makes no balance check of its own, so a purchase belongs in TrySpendGold.
void EtcItemManager::IncreaseOrDecreaseGold(double useGoldCount) {
    UserSecureDataManager* s = store();
    // Infinity and NaN are refused before they reach the store, as no later addition brings a sum
    // back from them.
    if (!s || !std::isfinite(useGoldCount)) return;
    s->AddGold(useGoldCount);
    refresher().UpdateMainMenuUserGoldCount();
}

void EtcItemManager::IncreaseOrDecreaseDiamond(float useDiamondCount) {
    UserSecureDataManager* s = store();
    if (!s || !std::isfinite(useDiamondCount)) return;
    s->AddDiamond(static_cast<double>(useDiamondCount));
    refresher().UpdateMainMenuUserDiamondCount();
}

bool EtcItemManager::TrySpendGold(float amount) {
    // A negative amount would pass the balance check and, negated below, add gold: -50 would
    // become +50. An amount equal to the balance is accepted.
    if (!std::isfinite(amount) || amount < 0 || !UseGoldAvailability(amount)) return false;
    IncreaseOrDecreaseGold(-amount);
    return true;
}

bool EtcItemManager::TrySpendDiamond(float amount) {
    if (!std::isfinite(amount) || amount < 0 || !UseDiamondAvailability(amount)) return false;
    IncreaseOrDecreaseDiamond(-amount);
    return true;
}

void EtcItemManager::UpdateMainMenuUserGoldCount() {
    UserSecureDataManager* s = store();
    CurrencyScreens* screens = shownScreens();
    if (!s || !screens) return;
    double g = s->GetGold();
    // The main menu takes the number itself, the popups a finished text, such as "1.23a" for
    // 1,234.
    if (screens->MainMenuShown()) screens->SetMainMenuGold(g);
    if (screens->PopupInView(kPopupStatus))
        screens->SetPopupCounter(kPopupStatus, "textGoldCount", CurrencyUtils::ToCostString(g));
    if (screens->PopupInView(kPopupCharacter))
        screens->SetPopupCounter(kPopupCharacter, "textGoldCount", CurrencyUtils::ToCostString(g));
}

void EtcItemManager::UpdateMainMenuUserDiamondCount() {
    UserSecureDataManager* s = store();
    CurrencyScreens* screens = shownScreens();
    if (!s || !screens) return;
    double d = s->GetDiamond();
    if (screens->MainMenuShown()) screens->SetMainMenuDiamond(d);
    // The status popup is refreshed with gold only, so a diamond change leaves it alone.
    if (screens->PopupInView(kPopupCharacter))
        screens->SetPopupCounter(kPopupCharacter, "textDiamondCount", CurrencyUtils::ToCostString(d));
}

// The narrowing to float can round a large balance up, so ask UseGoldAvailability whether a price
// can be paid.
float EtcItemManager::GetUserGold() {
    UserSecureDataManager* s = store();
    return s ? static_cast<float>(s->GetGold()) : 0.f;
}

float EtcItemManager::GetUserDiamond() {
    UserSecureDataManager* s = store();
    return s ? static_cast<float>(s->GetDiamond()) : 0.f;
}

// Raises the amount by the sum of the status growth levels divided by the table value. With levels
// adding up to 50, a table value of 200 and 1,000 gold, the ratio is 0.25, the bonus 250 and the
// result 1,250.
float EtcItemManager::GetGoldRatioAllStatus(float setGold) {
    auto row = FindGameBaseRow(kGoldRatioRow);
    if (!row) return setGold;
    float r = row->Var_float_0;
    GameUtils::Log(numfmt::toText(r));
    // Written as a negated comparison so that NaN is caught along with zero and negatives; r <= 0
    // would let it through to the division.
    if (!(r > 0) || !std::isfinite(r)) {
        engine::log().fault("EtcItemManager / GetGoldRatioAllStatus",
                            fmt::format("\"{}\" must be positive, not {}; no bonus", kGoldRatioRow, numfmt::toText(r)));
        return setGold;
    }
    // Stays 0 without a store, and the amount then comes back unchanged.
    int32_t s = 0;
    if (UserSecureDataManager* st = store())
        for (int32_t i = 0; i < GameDefine::kStatusGrowthCount; ++i)
            s += static_cast<int32_t>(st->GetStatusGrowthLevel(i, 0));
    float ratio = static_cast<float>(s) / r;
    GameUtils::Log(numfmt::toText(ratio));
    float bonus = ratio * setGold;
    float result = setGold + bonus;
    GameUtils::Log(numfmt::toText(result));
    return result;
}

void EtcItemManager::ShowRewardResultPopup(std::string_view itemKey, float itemCount) {
    Core* core = Core::Instance();
    std::string icon;
    if (core && core->mspManager) {
        // The icon is optional: a missing row, an empty cell or a failed lookup leaves its name
        // empty, and the reward is still shown with its count.
        try {
            if (auto row = core->mspManager->GetDataList_Item_ETC(itemKey)) icon = row->Icon.value_or("");
        } catch (const std::exception& e) {
            engine::log().fault("EtcItemManager / ShowRewardResultPopup", e.what());
        }
    }
    if (CurrencyScreens* screens = shownScreens()) screens->ShowGetItem(icon, itemCount);
}

void EtcItemManager::CheatGold() {
    // Leaves the counters as they are, unlike IncreaseOrDecreaseGold, so the screens show the new
    // balance only after a later refresh.
    if (UserSecureDataManager* s = store()) s->AddGold(100000000.0);
}

}  // namespace duvuzev
