#pragma once
// The game's one door to the ad-mediation SDK, on the core object (Core::adMediationManager).
//
// Rewarded ads: one is kept loaded at all times. A failed load is retried after 2, 4, 8, 16,
// 32 and then 64 s of game time for every further failure in a row (a success resets the
// series); a failed display or a closed ad loads again at once. ShowRewardedAd stores the
// screen's reward action; the SDK's reward runs it one frame later on the frame loop, once,
// never inside the SDK's event. The interstitial is kept loaded the same way; the game shows
// none.
//
// Daily tickets (the key "Game_Base_AD_Movie_Gold", row Var_list_int_0 = [tickets per day,
// views per ticket, cool-down minutes]): the record UserData_Ads of the key is reset on the
// first test of each new UTC date, a spent ticket refills after the cool-down while tickets
// are left, and the record is written only when it changes.
//
// Callers (the ad-gold, character and result popups):
//   if (auto* ads = core->adMediationManager.get()) {
//       if (ads->IsAvailable_Video() &&
//           ads->IsRemainTickVideo(key) == AdMediationManager::IsRemainTickVideoType::CanViewAds)
//           ads->ShowRewardedAd([] { /* grant; UseTickForVideo(key) for the ad-gold offer */ }, key, "none");
//   }
//
// Lifetime: the SDK service outlives every object; its listeners are removed in onDestroy.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/UserData_Ads.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/storage/DateTime.h"

namespace engine {
struct AdEvent;
class AdSdk;
}  // namespace engine

namespace duvuzev {

class AdMediationManager : public engine::Component {
public:
    static constexpr const char* kAdKeyGold = "Game_Base_AD_Movie_Gold";
    static constexpr const char* kAdKeyCharacter = "Game_Base_AD_Movie_Character";
    static constexpr const char* kPlaceholderRewardedUnit = "REWARDED_AD_UNIT_NOT_SET";
    static constexpr const char* kPlaceholderInterstitialUnit = "INTERSTITIAL_AD_UNIT_NOT_SET";
    static constexpr int kMaxRetryExponent = 6;

    enum class RewardedAdStateType : int32_t { None = 0, Loading = 1, LoadFail = 2, AdNotReady = 3, Loaded = 4, Showing = 5 };
    enum class IsRemainTickVideoType : int32_t { CanViewAds = 0, Wait = 1, NoAds = 2 };

    // The daily ticket numbers of an ad key's row.
    struct TicketRow {
        int32_t tickets = 0;
        int32_t views = 0;
        int32_t coolMinutes = 0;
    };

    std::string AdSdkKey;
    std::string InterstitialAdUnitId = kPlaceholderInterstitialUnit;
    std::string RewardedAdUnitId = kPlaceholderRewardedUnit;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    RewardedAdStateType rewardedAdState = RewardedAdStateType::None;
    std::function<void()> AfterAdsAction;
    std::string current_adKey;
    std::function<void()> showInterstitialAction;

    void Init();
    bool IsAvailable_Video() const;
    void ShowRewardedAd(std::function<void()> action, std::string adKey, std::string_view scene);
    RewardedAdStateType GetRewardedAdState() const { return rewardedAdState; }
    void ShowInterstitial(std::function<void()> action);

    IsRemainTickVideoType IsRemainTickVideo(std::string_view adKey);
    void UseTickForVideo(std::string_view adKey);
    std::string GetTimeNextRenewalForVideo(std::string_view adKey);

    // ---- the ticket rule on a record, for a row and a UTC time ----
    // Day reset and refill; returns whether the record changed.
    static bool ApplyDayResetAndRefill(UserData_Ads& record, const TicketRow& row, const engine::DateTime& now);
    static IsRemainTickVideoType TicketResult(const UserData_Ads& record);
    // "HH:mm:ss" of the time left until lastUpdateTime + coolMinutes (hours without the whole
    // days); "00:00:00" when it is due.
    static std::string RenewalCountdown(const engine::DateTime& lastUpdateTime, int32_t coolMinutes,
                                        const engine::DateTime& now);
    // Seconds before the reload after this many failures in a row: 2^min(6, failures).
    static double RetryDelaySeconds(int failuresInARow);
    static const char* ToText(IsRemainTickVideoType type);

    void onDestroy() override;

private:
    engine::AdSdk& sdk();
    TicketRow ticketRow(std::string_view adKey);
    void onSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void onRewardedEvent(const engine::AdEvent& event);
    void onInterstitialEvent(const engine::AdEvent& event);
    void runInterstitialAction();

    engine::ListenerId initListener_ = 0;
    engine::ListenerId rewardedListener_ = 0;
    engine::ListenerId interstitialListener_ = 0;
};

}  // namespace duvuzev
