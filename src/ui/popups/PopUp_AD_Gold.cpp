/*
 * Offers gold for an ad and matches the popup's buttons to the state the ad manager reports.
 * Enabling the view writes the amount and picks a button; a waiting ticket also starts a per-frame
 * timer, which polls the ticket and changes the buttons once the wait is over. The yes button only
 * starts the ad: paying the gold, using the ticket and closing the popup happen in the reward
 * callback. The managers are looked up at each use and may be missing.
 */
#include "ui/popups/PopUp_AD_Gold.h"

#include <string>

#include "app/AppMasterData.h"
#include "app/Core.h"
#include "app/CurrencyUtils.h"
#include "app/EtcItemManager.h"
#include "app/GameUtils.h"
#include "online/ads/AdMediationManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ElementRefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popups/ItemIcons.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

namespace {
using Tick = AdMediationManager::IsRemainTickVideoType;

}  // namespace

AdMediationManager* PopUp_AD_Gold::ads() {
    return Core::Find(&Core::adMediationManager);
}

// ---- amounts ----

float PopUp_AD_Gold::GetDataAdRewardCount() {
    auto row = FindGameBaseRow(kRewardRow);
    // A missing master-data row counts as a base of 0.
    return row ? row->Var_float_0 : 0.f;
}

float PopUp_AD_Gold::GetCalibratedAdRewardCount() {
    EtcItemManager* currency = popupscreen::Currency();
    float base = GetDataAdRewardCount();
    // Without the currency manager the base passes through unraised, so a base of 100 ends as 200
    // in GetFinalAdRewardCount.
    return currency ? currency->GetGoldRatioAllStatus(base) : base;
}

// The doubling comes last and so covers the growth bonus too: a base of 100 raised to 150 gives
// 300, not 250.
float PopUp_AD_Gold::GetFinalAdRewardCount() { return 2.f * GetCalibratedAdRewardCount(); }

// ---- show ----

void PopUp_AD_Gold::onEnable() {
    // Both run at every enable, since the pooled view keeps its old text and buttons while growth
    // levels and tickets may change.
    SetTextRewarCount();
    SetOnOffAdButtons();
}

// Both handlers can run for the same view, so StopWaitingTimer has to accept a timer that is
// already stopped.
void PopUp_AD_Gold::onDisable() { StopWaitingTimer(); }
void PopUp_AD_Gold::onDestroy() { StopWaitingTimer(); }

void PopUp_AD_Gold::SetTextRewarCount() {
    if (engine::Text* t = textRewardCount.get()) t->setText(CurrencyUtils::ToCostString(GetFinalAdRewardCount()));
}

void PopUp_AD_Gold::SetOnOffAdButtons() {
    // Everything is cleared before the choice, so neither an earlier button nor an earlier
    // countdown can remain beside the new one.
    StopWaitingTimer();
    setShown(buttonWaitingNextTick, false);
    setShown(buttonWaitingNextDay, false);
    setShown(buttontCannotReceiveAd, false);
    setShown(buttonYes, false);
    AdMediationManager* ad = ads();
    // Availability is tested before the ticket: with no video to show, even a waiting or used-up
    // ticket leads to the cannot-receive button.
    if (!ad || !ad->IsAvailable_Video()) {
        setShown(buttontCannotReceiveAd, true);
        return;
    }
    switch (ad->IsRemainTickVideo(kAdKey)) {
        case Tick::NoAds: setShown(buttonWaitingNextDay, true); break;
        case Tick::Wait:
            // Started before the button is shown, so the button appears with the current time
            // already in its text.
            StartWaitingTimer();
            setShown(buttonWaitingNextTick, true);
            break;
        case Tick::CanViewAds: setShown(buttonYes, true); break;
    }
}

// ---- countdown ----

void PopUp_AD_Gold::StartWaitingTimer() {
    // Dropping any running timer first keeps repeated calls from stacking several steps per frame.
    StopWaitingTimer();
    if (AdMediationManager* ad = ads())
        if (engine::Text* t = textRemainNextTickTime.get()) t->setText(ad->GetTimeNextRenewalForVideo(kAdKey));
    // The timer callback holds a handle instead of a bare this, and skips the step when the popup
    // is gone.
    engine::Ref<PopUp_AD_Gold> self(this);
    waitingTimer_ = engine().timers().everyFrame(
        [self](int64_t) {
            if (PopUp_AD_Gold* p = self.get()) p->WaitingTimerStep();
        },
        &gameObject());
}

void PopUp_AD_Gold::StopWaitingTimer() {
    waitingTimer_.dispose();
    waitingTimer_ = {};
}

void PopUp_AD_Gold::WaitingTimerStep() {
    AdMediationManager* ad = ads();
    if (!ad) {
        StopWaitingTimer();
        return;
    }
    if (ad->IsRemainTickVideo(kAdKey) == Tick::Wait) {
        if (engine::Text* t = textRemainNextTickTime.get()) t->setText(ad->GetTimeNextRenewalForVideo(kAdKey));
        return;
    }
    // Reached once the wait has ended. The timer is stopped before the buttons change, and any
    // result other than CanViewAds goes through the full choice again, which may start a new
    // timer.
    Tick r = ad->IsRemainTickVideo(kAdKey);
    GameUtils::Log(std::string("#QMV# 타이머 끝나고 광고틱 상태") + AdMediationManager::ToText(r));
    StopWaitingTimer();
    if (r == Tick::CanViewAds) {
        setShown(buttonWaitingNextTick, false);
        setShown(buttonYes, true);
    } else {
        // No views left today: the next-day button instead of a countdown frozen at zero.
        SetOnOffAdButtons();
    }
}

// ---- buttons ----

void PopUp_AD_Gold::ActionYesButton() {
    AdMediationManager* ad = ads();
    if (!ad) return;
    // The reward may come after this view is gone; it needs nothing of it.
    ad->ShowRewardedAd(
        [] {
            // The amount is worked out when the reward arrives, not at the press, so a growth
            // level gained in between counts.
            float gold = GetFinalAdRewardCount();
            if (EtcItemManager* currency = popupscreen::Currency()) currency->IncreaseOrDecreaseGold(gold);
            // The ticket is used here and not at the press, so an ad that never reaches this
            // callback costs none.
            if (AdMediationManager* a = ads()) a->UseTickForVideo(kAdKey);
            if (EtcItemManager* currency = popupscreen::Currency())
                currency->ShowRewardResultPopup("Item_ETC_Gold", GetFinalAdRewardCount());
            popupscreen::Hide(kPopupName);
        },
        kAdKey, "none");
}

void PopUp_AD_Gold::Hide() { popupscreen::ClickAndHide(kPopupName); }

// ---- template ----

engine::GameObject* PopUp_AD_Gold::BuildView(engine::Engine& e) {
    using namespace popupview;
    PopupRoot r = buildRoot(e, kPopupName, {520.f, 400.f});
    auto& popup = r.root->addComponent<PopUp_AD_Gold>();
    term(e, "Text_Title", r.panel, {0.f, 160.f}, {460.f, 50.f}, "Text_PopUp_AD_Gold_Title");
    term(e, "Text_Description", r.panel, {0.f, 105.f}, {460.f, 40.f}, "Text_PopUp_AD_Gold_Description");
    // This id is a row of kItemIcons, so the optional holds a value and can be dereferenced below.
    auto gold = FindItemIcon("UI/Icons/Item_ETC_Gold");
    image(e, "Image_Gold", r.panel, {0.f, 35.f}, {80.f, 80.f}, "UI/Icons/Item_ETC_Gold", gold->color).raycastTarget =
        false;
    popup.textRewardCount = &text(e, "Text_RewardCount", r.panel, {0.f, -30.f}, {300.f, 44.f});
    // All four state buttons share this place and size, which works because SetOnOffAdButtons
    // hides them all before showing one.
    const engine::Vec2 at{0.f, -100.f}, size{280.f, 64.f};
    auto& yes = button(e, "Btn_Yes", r.panel, at, size, "Text_PopUp_AD_Gold_Yes", kYesColor);
    yes.onClick.bind(popup, "ActionYesButton", &PopUp_AD_Gold::ActionYesButton);
    popup.buttonYes = &yes;
    // Built without a caption of its own, because two lines go inside it: the label at y 14 and
    // the countdown at y -14.
    auto& nextTick = button(e, "Btn_WaitingNextTick", r.panel, at, size, "", kIdleColor);
    term(e, "Text_Label", &nextTick.gameObject(), {0.f, 14.f}, {280.f, 30.f}, "Text_PopUp_AD_Gold_WaitingNextTick");
    popup.textRemainNextTickTime = &text(e, "Text_RemainNextTickTime", &nextTick.gameObject(), {0.f, -14.f},
                                         {280.f, 30.f}, "00:00:00");
    popup.buttonWaitingNextTick = &nextTick;
    popup.buttonWaitingNextDay =
        &button(e, "Btn_WaitingNextDay", r.panel, at, size, "Text_PopUp_AD_Gold_WaitingNextDay", kIdleColor);
    popup.buttontCannotReceiveAd =
        &button(e, "Btn_CannotReceiveAd", r.panel, at, size, "Text_PopUp_AD_Gold_CannotReceiveAd", kIdleColor);
    button(e, "Btn_Close", r.panel, {230.f, 170.f}, {56.f, 56.f}, "Text_PopUp_Common_Close_X", kNoColor)
        .onClick.bind(popup, "Hide", &PopUp_AD_Gold::Hide);
    return r.root;
}

}  // namespace duvuzev
