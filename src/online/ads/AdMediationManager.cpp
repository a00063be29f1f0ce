/*
 * Requests rewarded and interstitial ads from the SDK, and decides from a stored record per ad key
 * whether a daily ticket still allows a video. Init starts the SDK; its initialized event adds the
 * two ad listeners and asks for the first loads, and from then on SDK events drive reloads,
 * retries and the stored actions. The ticket half stands apart: IsRemainTickVideo creates, resets
 * or refills the record, UseTickForVideo spends a view, and GetTimeNextRenewalForVideo only reads.
 * Showing an ad does not touch a ticket, so callers join the two halves.
 */
#include "online/ads/AdMediationManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "app/Core.h"
#include "app/GameUtils.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSPManager.h"
#include "online/analytics/AppEventManager.h"
#include "online/analytics/AppEventManager_BF77.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/storage/Clock.h"

namespace duvuzev {

namespace {

// Ticket dates are UTC; a record written with a local date is read at the clock's offset.
engine::DateTime asUtc(const engine::DateTime& t) {
    return t.kind() == engine::DateTimeKind::Local ? t.toUtc(engine::clock().localOffsetMinutes())
                                                   : t.withKind(engine::DateTimeKind::Utc);
}

UserSecureDataManager* userData() {
    return Core::Find(&Core::userSecureDataManager);
}

}  // namespace

const char* AdMediationManager::ToText(IsRemainTickVideoType type) {
    switch (type) {
    case IsRemainTickVideoType::CanViewAds: return "CanViewAds";
    case IsRemainTickVideoType::Wait: return "Wait";
    case IsRemainTickVideoType::NoAds: return "NoAds";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

engine::AdSdk& AdMediationManager::sdk() { return engine::AdSdk::of(engine()); }

// ---------------------------------------------------------------- SDK start

void AdMediationManager::Init() {
    GameUtils::Log("AdmediationManager / Init()");
    if (initListener_) return;  // once per manager
    const engine::Settings& settings = engine().settings();
    AdSdkKey = settings.getString("sdk.ad_sdk_key");
    // On other platforms both unit ids keep their placeholder values. The ids must be set before
    // the first load, because the event handlers compare each event's unit with them.
    if (engine().screen().platformKind == "Android") {
        InterstitialAdUnitId = settings.getString("sdk.interstitial_ad_unit_id");
        RewardedAdUnitId = settings.getString("sdk.rewarded_ad_unit_id");
    }
    engine::AdSdk& s = sdk();
    // Subscribed before initializeSdk, so an initialized event raised inside that call is not
    // missed. The stored id is also what makes a second Init return early.
    initListener_ = s.initialized.add([this] { onSdkInitialized(); });
    s.setSdkKey(AdSdkKey);
    s.initializeSdk();
}

void AdMediationManager::onSdkInitialized() {
    GameUtils::Log("AD SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdMediationManager::onDestroy() {
    // The listeners capture this, so they must not outlive the manager. The service is looked up
    // and tested because it may be absent here.
    if (engine::AdSdk* s = engine().findService<engine::AdSdk>()) {
        s->initialized.remove(initListener_);
        s->rewardedEvents.remove(rewardedListener_);
        s->interstitialEvents.remove(interstitialListener_);
    }
}

double AdMediationManager::RetryDelaySeconds(int failuresInARow) {
    // The exponent is held between 0 and 6: one failure gives 2 s, three give 8 s, nine still give
    // 64 s, and zero or a negative count gives 1 s.
    return std::pow(2.0, std::min(kMaxRetryExponent, std::max(0, failuresInARow)));
}

// ---------------------------------------------------------------- rewarded ads

void AdMediationManager::InitializeRewardedAds() {
    // A repeated initialized event must not add a second listener, or each ad event would be
    // handled twice; it only asks for another load.
    if (!rewardedListener_)
        rewardedListener_ = sdk().rewardedEvents.add([this](const engine::AdEvent& e) { onRewardedEvent(e); });
    LoadRewardedAd();
}

void AdMediationManager::LoadRewardedAd() {
    // Set before the call, so a result raised inside loadAd is not overwritten by Loading.
    rewardedAdState = RewardedAdStateType::Loading;
    sdk().loadAd(engine::AdFormat::Rewarded, RewardedAdUnitId);
}

bool AdMediationManager::IsAvailable_Video() const {
    auto* s = const_cast<AdMediationManager*>(this)->engine().findService<engine::AdSdk>();
    return s && s->isAdReady(engine::AdFormat::Rewarded, RewardedAdUnitId);
}

// Unlike ShowInterstitial, this does not run the action when no ad is ready; the caller learns of
// it through the AdNotReady state. The action and key are stored before showAd, so an event raised
// during that call already finds them.
void AdMediationManager::ShowRewardedAd(std::function<void()> action, std::string adKey, std::string_view) {
    AfterAdsAction = std::move(action);
    current_adKey = std::move(adKey);
    if (!IsAvailable_Video()) {
        rewardedAdState = RewardedAdStateType::AdNotReady;
        return;
    }
    if (auto* sender = AppEventManager::Sender()) sender->LogEvent_Ads_Rewarded_Start(current_adKey);
    rewardedAdState = RewardedAdStateType::Showing;
    sdk().showAd(engine::AdFormat::Rewarded, RewardedAdUnitId);
}

void AdMediationManager::onRewardedEvent(const engine::AdEvent& e) {
    // The event source is shared by the format, so events of other ad units are dropped here.
    if (e.unitId != RewardedAdUnitId) return;
    switch (e.kind) {
    case engine::AdEventKind::Loaded:
        rewardedAdState = RewardedAdStateType::Loaded;
        GameUtils::Log("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
        break;
    case engine::AdEventKind::LoadFailed: {
        // Counted before the delay is worked out, so the first failure waits 2 s and the second 4
        // s. Only a Loaded event sets the count back to 0.
        ++rewardedRetryAttempt;
        rewardedAdState = RewardedAdStateType::LoadFail;
        GameUtils::Log(fmt::format("Rewarded ad failed to load with error code: {}", e.errorCode));
        engine::Ref<AdMediationManager> self(this);
        engine().timers().after(
            RetryDelaySeconds(rewardedRetryAttempt),
            [self] {
                // The manager may be destroyed while the timer waits, so the Ref is tested before
                // use.
                if (self) self->LoadRewardedAd();
            },
            &gameObject());
        break;
    }
    case engine::AdEventKind::DisplayFailed:
        GameUtils::Log(fmt::format("Rewarded ad failed to display with error code: {}", e.errorCode));
        LoadRewardedAd();
        break;
    case engine::AdEventKind::Displayed: GameUtils::Log("Rewarded ad displayed"); break;
    case engine::AdEventKind::Clicked: GameUtils::Log("Rewarded ad clicked"); break;
    // The stored action is left alone, so a reward that arrives after the close still finds it.
    // Without a reward it stays until the next ShowRewardedAd replaces it.
    case engine::AdEventKind::Hidden:
        GameUtils::Log("Rewarded ad dismissed");
        LoadRewardedAd();
        break;
    case engine::AdEventKind::RewardReceived: {
        GameUtils::Log("Rewarded ad received reward");
        if (auto* sender = AppEventManager::Sender()) sender->LogEvent_Ads_Rewarded_Complete(current_adKey);
        // Taken now, so a second reward of the same ad, or a show in between, cannot run it
        // again or run another screen's action; it runs on the next frame, outside the SDK.
        std::function<void()> action = std::move(AfterAdsAction);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly;
        // otherwise a second reward could find something to call.
        AfterAdsAction = nullptr;
        if (action) engine().timers().nextFrame(std::move(action));
        break;
    }
    }
}

// ---------------------------------------------------------------- interstitial ads

void AdMediationManager::InitializeInterstitialAds() {
    if (!interstitialListener_)
        interstitialListener_ =
            sdk().interstitialEvents.add([this](const engine::AdEvent& e) { onInterstitialEvent(e); });
    LoadInterstitial();
}

void AdMediationManager::LoadInterstitial() { sdk().loadAd(engine::AdFormat::Interstitial, InterstitialAdUnitId); }

// The action is a continuation, not a reward: it runs at once when no ad is ready, otherwise when
// the ad is closed or fails to display.
void AdMediationManager::ShowInterstitial(std::function<void()> action) {
    engine::AdSdk* s = engine().findService<engine::AdSdk>();
    if (s && s->isAdReady(engine::AdFormat::Interstitial, InterstitialAdUnitId)) {
        // Stored before showAd, so a display failure raised inside that call still finds the
        // action.
        showInterstitialAction = std::move(action);
        s->showAd(engine::AdFormat::Interstitial, InterstitialAdUnitId);
        if (auto* sender = AppEventManager::Sender()) sender->LogEvent_Ads_Interstitial_Start();
        return;
    }
    if (action) action();
}

void AdMediationManager::runInterstitialAction() {
    // Moved to a local and cleared before the call, so an action that itself calls
    // ShowInterstitial can store a new one without losing it.
    std::function<void()> action = std::move(showInterstitialAction);
    showInterstitialAction = nullptr;
    if (action) action();
}

void AdMediationManager::onInterstitialEvent(const engine::AdEvent& e) {
    if (e.unitId != InterstitialAdUnitId) return;
    switch (e.kind) {
    case engine::AdEventKind::Loaded:
        GameUtils::Log("Interstitial loaded");
        interstitialRetryAttempt = 0;
        break;
    case engine::AdEventKind::LoadFailed: {
        ++interstitialRetryAttempt;
        GameUtils::Log(fmt::format("Interstitial failed to load with error code: {}", e.errorCode));
        engine::Ref<AdMediationManager> self(this);
        engine().timers().after(
            RetryDelaySeconds(interstitialRetryAttempt),
            [self] {
                if (self) self->LoadInterstitial();
            },
            &gameObject());
        break;
    }
    case engine::AdEventKind::DisplayFailed:
        GameUtils::Log(fmt::format("Interstitial failed to display with error code: {}", e.errorCode));
        // The next load is requested before the action runs, so it does not depend on what the
        // action does. The Hidden case keeps the same order.
        LoadInterstitial();
        runInterstitialAction();
        break;
    case engine::AdEventKind::Hidden:
        GameUtils::Log("Interstitial dismissed");
        LoadInterstitial();
        runInterstitialAction();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- daily tickets

AdMediationManager::TicketRow AdMediationManager::ticketRow(std::string_view adKey) {
    Core* core = Core::Instance();
    // Missing master data throws, unlike missing user data, which the callers answer with a
    // default result or an early return.
    if (!core || !core->mspManager) throw std::runtime_error("AdMediationManager / no master data");
    auto row = core->mspManager->Require<MSP_Game_Base>(adKey);
    TicketRow r;
    r.tickets = MSPAt(row->Var_list_int_0, 0, adKey, "Var_list_int_0");
    r.views = MSPAt(row->Var_list_int_0, 1, adKey, "Var_list_int_0");
    r.coolMinutes = MSPAt(row->Var_list_int_0, 2, adKey, "Var_list_int_0");
    return r;
}

bool AdMediationManager::ApplyDayResetAndRefill(UserData_Ads& record, const TicketRow& row,
                                                const engine::DateTime& now) {
    bool changed = false;
    const engine::DateTime nowUtc = asUtc(now);
    // The whole date, so the same day of another month is a new day too.
    if (asUtc(record.lastUpdateTime).date().ticks() != nowUtc.date().ticks()) {
        // Example with row [3, 5, 30]: a new date gives tick 3 and 5 views. When the fifth view is
        // spent at 10:00, the first test from 10:30 on makes it tick 2 and 5 views. The ticket is
        // taken at the refill, so tick counts the refills still to come, and that day allows up to
        // 20 views.
        record.tick = row.tickets;
        record.canViewCountPerTick = row.views;
        record.tickCoolTime = row.coolMinutes;
        record.lastUpdateTime = nowUtc;
        changed = true;
    }
    if (record.tick > 0 && record.canViewCountPerTick == 0 &&
        nowUtc.ticks() >= asUtc(record.lastUpdateTime).addMinutes(row.coolMinutes).ticks()) {
        record.tick -= 1;
        record.canViewCountPerTick = row.views;
        record.lastUpdateTime = nowUtc;
        changed = true;
    }
    return changed;
}

AdMediationManager::IsRemainTickVideoType AdMediationManager::TicketResult(const UserData_Ads& record) {
    // With tick 0 and 2 views left the answer is CanViewAds; with tick 2 and no views it is Wait;
    // with both at 0 it is NoAds. A negative number in either field gives NoAds.
    if (record.tick < 0 || record.canViewCountPerTick < 0) return IsRemainTickVideoType::NoAds;
    if (record.canViewCountPerTick > 0) return IsRemainTickVideoType::CanViewAds;
    // No view left: waiting for a refill only while a ticket is left for it.
    return record.tick > 0 ? IsRemainTickVideoType::Wait : IsRemainTickVideoType::NoAds;
}

AdMediationManager::IsRemainTickVideoType AdMediationManager::IsRemainTickVideo(std::string_view adKey) {
    const TicketRow row = ticketRow(adKey);
    UserSecureDataManager* store = userData();
    if (!store) {
        GameUtils::Error("AdMediationManager / IsRemainTickVideo / no user data");
        return IsRemainTickVideoType::NoAds;
    }
    std::optional<UserData_Ads> stored = store->GetUserData_Ads(adKey);
    UserData_Ads record;
    if (stored) {
        record = *stored;
    } else {
        record.tick = row.tickets;
        record.canViewCountPerTick = row.views;
        record.tickCoolTime = row.coolMinutes;
        // The earliest date differs from today's, so the reset below treats a new record as one
        // from an earlier day and stamps it with the current time.
        record.lastUpdateTime = engine::DateTime::minValue(engine::DateTimeKind::Utc);
    }
    const bool changed = ApplyDayResetAndRefill(record, row, engine::clock().utcNow()) || !stored;
    if (changed) store->SetUserData_Ads(adKey, record);
    return TicketResult(record);
}

void AdMediationManager::UseTickForVideo(std::string_view adKey) {
    UserSecureDataManager* store = userData();
    std::optional<UserData_Ads> record = store ? store->GetUserData_Ads(adKey) : std::nullopt;
    // The record is created by IsRemainTickVideo, so that has to run for the key before a view can
    // be spent.
    if (!record) {
        GameUtils::Error(fmt::format("AdMediationManager / UseTickForVideo / no ticket record for {}", adKey));
        return;
    }
    // Stops at zero, because TicketResult reads a negative count as NoAds even while tickets are
    // left.
    if (record->canViewCountPerTick > 0) record->canViewCountPerTick -= 1;
    // The cool-down starts when a ticket runs out.
    if (record->canViewCountPerTick == 0) record->lastUpdateTime = engine::clock().utcNow();
    store->SetUserData_Ads(adKey, *record);
}

std::string AdMediationManager::RenewalCountdown(const engine::DateTime& lastUpdateTime, int32_t coolMinutes,
                                                 const engine::DateTime& now) {
    const int64_t remaining = asUtc(lastUpdateTime).addMinutes(coolMinutes).ticks() - asUtc(now).ticks();
    if (remaining <= 0) return "00:00:00";
    // Part seconds are dropped, so the last half second already shows "00:00:00". With a 90-minute
    // cool-down from 10:00:00, at 10:20:30 there are 4170 s left, shown as "01:09:30"; 25 hours
    // left would show as "01:00:00".
    const int64_t seconds = remaining / engine::DateTime::kTicksPerSecond;
    return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

std::string AdMediationManager::GetTimeNextRenewalForVideo(std::string_view adKey) {
    const TicketRow row = ticketRow(adKey);
    UserSecureDataManager* store = userData();
    std::optional<UserData_Ads> record = store ? store->GetUserData_Ads(adKey) : std::nullopt;
    if (!record) return "00:00:00";
    // The cool-down comes from the current row, as in the refill test, not from the record's
    // tickCoolTime, so the countdown and the refill agree when the row changes.
    return RenewalCountdown(record->lastUpdateTime, row.coolMinutes, engine::clock().utcNow());
}

}  // namespace duvuzev
