#pragma once
// "PopUp_AD_Gold": gold for watching a rewarded ad, under the daily tickets of the ad key
// "Game_Base_AD_Movie_Gold". The show chooses exactly one of four buttons: watch now, wait for
// the next ticket (with a countdown that follows the ticket every frame), come back tomorrow, or
// no ad available. The countdown ends with the ticket's refill (the watch button replaces it)
// or with no views left today (the buttons are chosen again), and with the popup's hide.
//
// The amount is 2 x the base gold of "Game_Base_Reward_GoldBase" raised by the status-growth
// levels, computed afresh at every use.
//
// Lifetime: the countdown is an every-frame timer tied to the popup's view, held so that it can
// be stopped; it also ends by itself when the view is deactivated.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Timers.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace duvuzev {

class AdMediationManager;

class PopUp_AD_Gold : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_AD_Gold";
    static constexpr const char* kAdKey = "Game_Base_AD_Movie_Gold";
    static constexpr const char* kRewardRow = "Game_Base_Reward_GoldBase";

    engine::Ref<engine::Text> textRewardCount;
    engine::Ref<engine::Text> textRemainNextTickTime;
    engine::Ref<engine::Button> buttonYes;
    engine::Ref<engine::Button> buttonWaitingNextTick;
    engine::Ref<engine::Button> buttonWaitingNextDay;
    engine::Ref<engine::Button> buttontCannotReceiveAd;

    // The show handler.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void ActionYesButton();
    void Hide();
    void SetTextRewarCount();
    void SetOnOffAdButtons();
    static float GetDataAdRewardCount();
    static float GetCalibratedAdRewardCount();
    static float GetFinalAdRewardCount();

    void StartWaitingTimer();
    void StopWaitingTimer();
    bool waitingTimerRunning() const { return waitingTimer_.active(); }

    static engine::GameObject* BuildView(engine::Engine& e);

private:
    // One frame of the countdown.
    void WaitingTimerStep();
    static AdMediationManager* ads();

    engine::Subscription waitingTimer_;
};

}  // namespace duvuzev
