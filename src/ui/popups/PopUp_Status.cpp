/*
 * Keeps the growth lines in step with the stored levels and the gold, and carries out purchases. A
 * level-up handler calls LvUp, which tests the offer, buys, and then refreshes every line, because
 * gold spent on one line changes what the others can afford. The refresh runs refreshLine per
 * line, which takes row, level and price through growthshop and switches the markers and the 10-
 * and 100-level buttons. The gold total is not part of that refresh: in this class only onEnable
 * and SetUserGold write it.
 */
#include "ui/popups/PopUp_Status.h"

#include <fmt/format.h>
#include <string>

#include "app/Core.h"
#include "app/CurrencyUtils.h"
#include "app/EtcItemManager.h"
#include "app/GameUtils.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSP_Status_Growth.h"
#include "match/status/StatusManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ElementRefs.h"
#include "ui/popups/PopUp_Status_Btn_LvUpTimeHide.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/StatusGrowthShop.h"
#include "ui/popups/UIPopUpManager.h"


namespace duvuzev {

namespace {

void log(std::string_view op) { GameUtils::Log(fmt::format("#PopUp_Status#{}", op)); }

// The line's value at the stored level and its display text.
std::string growthValueText(int line, const MSP_Status_Growth& row) {
    // Without a status manager the value is an empty string, and the line is still written with
    // it.
    StatusManager* status = Core::Find(&Core::statusManager);
    if (!status) return {};
    float v = status->GetStatusGrowthLevelCalculationStatus(line);
    return status->GetStatusUIPercentAndInteger(row.StatusType.value_or(""), v);
}

}  // namespace

void PopUp_Status::onEnable() {
    log("OnEnable");
    // The currency manager goes first and the stored gold is written after it, so this text ends
    // up with the store's amount whatever the manager wrote.
    if (EtcItemManager* currency = popupscreen::Currency()) currency->UpdateMainMenuUserGoldCount();
    if (UserSecureDataManager* store = popupscreen::UserData()) setText(textGoldCount, CurrencyUtils::ToCostString(store->GetGold()));
    log("PopUp_StatusGrowth");
    SetTextLabelFromUserStatusGrowth(1);
    ShowHint();
}

void PopUp_Status::ShowHint() {
    PopUp_Status_Btn_LvUpTimeHide* hint = lvUpHint.get();
    if (!hint) return;
    // Hidden after its time at the last show: enabling it starts its wait; still shown: the
    // wait starts over.
    if (hint->gameObject().activeSelf()) hint->ResetHideTime();
    else hint->gameObject().setActive(true);
}

void PopUp_Status::onStart() {
    log("Start");
    log("PopUp_StatusGrowth");
    SetTextLabelFromUserStatusGrowth(1);
}

void PopUp_Status::Hide() {
    popupscreen::PlayClick();
    if (UIPopUpManager* popups = popupscreen::Popups()) popups->Hide(kPopupName);
}

void PopUp_Status::Btn_AD_Gold() {
    popupscreen::PlayClick();
    if (UIPopUpManager* popups = popupscreen::Popups()) popups->Show("PopUp_AD_Gold", true);
}

void PopUp_Status::PopUp_StatusGrowth() {
    log("PopUp_StatusGrowth");
    SetTextLabelFromUserStatusGrowth(1);
}

// Changes only the displayed amount; the stored gold is not touched.
void PopUp_Status::SetUserGold(double goldValue) {
    log("SetUserGold");
    setText(textGoldCount, CurrencyUtils::ToCostString(goldValue));
}

void PopUp_Status::UpdateGoldCountText() {
    log("UpdateGoldCountText");
    if (EtcItemManager* currency = popupscreen::Currency()) currency->UpdateMainMenuUserGoldCount();
}

void PopUp_Status::SetTextLabelFromUserStatusGrowth(int /*lvUpCount*/) {
    log("SetTextLabelFromUserStatusGrowth");
    for (int i = 0; i < kLines; ++i) refreshLine(i);
}

// Expects i within 0 to kLines - 1, as the vectors are indexed without a check. currentStatusIndex
// is set before the row is looked up, so a full refresh leaves it at 6 even if a row is missing.
void PopUp_Status::refreshLine(int i) {
    currentStatusIndex = i;
    auto row = growthshop::Row(i);
    if (!row) return;  // nothing to show or price (the fault is logged)
    const int level = growthshop::Level(i);
    const std::string value = growthValueText(i, *row);
    setText(textLabelStatusGrowthVar[i], value);
    setText(textLabelStatusGrowthLV[i], GameUtils::LocFormat("Text_PopUp_Status_Status_Lv", std::to_string(level)));
    setText(textLabelStatusGrowthLoc[i],
            GameUtils::LocFormat(fmt::format("Text_PopUp_Status_Description_Status_{}", i), value));
    // The price belongs to the level to be reached: at stored level 4 it is the cost of level 5.
    // At the maximum it is still worked out, for a level that cannot be bought.
    const float price = GetStatusLvUpGold(i, static_cast<float>(level + 1));
    setText(textLabelStatusGrowthGold1[i], GameUtils::FloatRoundAndToString(price, 0));
    // With a MaxLV of 50 the marker is hidden at level 49 and shown at 50. It is set independently
    // of the lack-of-gold marker, so both can be active on one line.
    SetBtnStatusLvUpLock(i, level >= row->MaxLV);
    SetBtnStatusLvUp(price, 1, i);
    // Every line's 10- and 100-level offers follow the gold, so that no button offers what the
    // gold cannot pay.
    SetBtnStatusLvUp10(10, i);
    SetBtnStatusLvUp100(100, i);
}

// An offer that is not valid leaves the old price and button state in place. A valid one that
// cannot be bought still gets its price written, but its button is hidden. The line is not checked
// here; both callers check it first.
void PopUp_Status::refreshMany(int line, int count, Texts& prices, Objects& buttons) {
    const growthshop::Offer o = growthshop::OfferFor(line, count);
    if (!o.valid) return;
    setText(prices[line], GameUtils::FloatRoundAndToString(o.price, 0));
    setShown(buttons[line], o.CanBuy());
}

// Returns 0 when the line has no row, so a result of 0 does not by itself mean that a level is
// free.
float PopUp_Status::GetStatusLvUpGold(int statusIndex, float statusLv) {
    log("GetStatusLvUpGold");
    auto row = growthshop::Row(statusIndex);
    return row ? growthshop::Cost(*row, statusLv) : 0.f;
}

void PopUp_Status::SetBtnStatusLvUp(float lvUpGold, int /*lvUpCount*/, int statusIndex) {
    log("SetBtnStatusLvUp");
    // The index comes from the caller and operator[] on a vector does not check it, so a line
    // outside 0 to 6 is dropped here.
    if (statusIndex < 0 || statusIndex >= kLines) return;
    EtcItemManager* currency = popupscreen::Currency();
    // A missing currency manager counts as not enough gold, so the marker is shown.
    setShown(btnLackOfGold[statusIndex], !(currency && currency->UseGoldAvailability(lvUpGold)));
}

void PopUp_Status::SetBtnStatusLvUpLock(int statusIndex, bool btnOnOff) {
    log("SetBtnStatusLvUpLock");
    if (statusIndex < 0 || statusIndex >= kLines) return;
    setShown(btnMaxLv[statusIndex], btnOnOff);
}

// Only buys: it plays no sound and refreshes nothing, so a caller other than LvUp has to refresh
// the lines itself.
bool PopUp_Status::SetUserStatusGrowthLvUp(int statusIndex, int lvUpCount) {
    log("SetUserStatusGrowthLvUp");
    return growthshop::Buy(statusIndex, lvUpCount);
}

void PopUp_Status::SetBtnStatusLvUp10(int lvUpCount, int statusIndex) {
    log("SetBtnStatusLvUp10");
    if (statusIndex >= 0 && statusIndex < kLines) refreshMany(statusIndex, lvUpCount, textLabelStatusGrowthGold10, btnLvUp10);
}

void PopUp_Status::SetBtnStatusLvUp100(int lvUpCount, int statusIndex) {
    log("SetBtnStatusLvUp100");
    if (statusIndex >= 0 && statusIndex < kLines)
        refreshMany(statusIndex, lvUpCount, textLabelStatusGrowthGold100, btnLvUp100);
}

void PopUp_Status::LvUp(int line, int count) {
    // A refused purchase (not enough gold, past MaxLV) changes nothing and makes no sound.
    if (!growthshop::OfferFor(line, count).CanBuy()) return;
    // The click comes after the test, so the sound is heard only for an offer that could be
    // bought.
    popupscreen::PlayClick();
    // The result is not needed, since the refresh below reads the stored levels again and shows
    // whatever the purchase left there.
    SetUserStatusGrowthLvUp(line, count);
    log("PopUp_StatusGrowth");
    SetTextLabelFromUserStatusGrowth(1);
}

// The handlers take no arguments because the view binds them as plain member pointers. The first
// number in a name is the line and the last the count of levels, and both must match the arguments
// passed on.
void PopUp_Status::Btn_StatusGrowth0_LvUp_1() { LvUp(0, 1); }
void PopUp_Status::Btn_StatusGrowth0_LvUp_10() { LvUp(0, 10); }
void PopUp_Status::Btn_StatusGrowth0_LvUp_100() { LvUp(0, 100); }
void PopUp_Status::Btn_StatusGrowth1_LvUp_1() { LvUp(1, 1); }
void PopUp_Status::Btn_StatusGrowth1_LvUp_10() { LvUp(1, 10); }
void PopUp_Status::Btn_StatusGrowth1_LvUp_100() { LvUp(1, 100); }
void PopUp_Status::Btn_StatusGrowth2_LvUp_1() { LvUp(2, 1); }
void PopUp_Status::Btn_StatusGrowth2_LvUp_10() { LvUp(2, 10); }
void PopUp_Status::Btn_StatusGrowth2_LvUp_100() { LvUp(2, 100); }
void PopUp_Status::Btn_StatusGrowth3_LvUp_1() { LvUp(3, 1); }
void PopUp_Status::Btn_StatusGrowth3_LvUp_10() { LvUp(3, 10); }
void PopUp_Status::Btn_StatusGrowth3_LvUp_100() { LvUp(3, 100); }
void PopUp_Status::Btn_StatusGrowth4_LvUp_1() { LvUp(4, 1); }
void PopUp_Status::Btn_StatusGrowth4_LvUp_10() { LvUp(4, 10); }
void PopUp_Status::Btn_StatusGrowth4_LvUp_100() { LvUp(4, 100); }
void PopUp_Status::Btn_StatusGrowth5_LvUp_1() { LvUp(5, 1); }
void PopUp_Status::Btn_StatusGrowth5_LvUp_10() { LvUp(5, 10); }
void PopUp_Status::Btn_StatusGrowth5_LvUp_100() { LvUp(5, 100); }
void PopUp_Status::Btn_StatusGrowth6_LvUp_1() { LvUp(6, 1); }
void PopUp_Status::Btn_StatusGrowth6_LvUp_10() { LvUp(6, 10); }
void PopUp_Status::Btn_StatusGrowth6_LvUp_100() { LvUp(6, 100); }

}  // namespace duvuzev
