#pragma once
// The result popup "PopUp_Result", shown at the end of every match. It counts the match's star
// points, with those carried over from earlier results, into a bar of N stars (the row
// "Game_Base_RewardResultStartPointGold"): every full bar pays a gold bonus, what does not fill
// a bar is stored as the next carry-over. It shows the match's gold with the bonuses, offers a
// rewarded ad that doubles it, and its main-menu button credits the gold and waits for the next
// match to be prepared, under the full loading overlay, before the popup closes.
//
// Over one showing each full bar pays its bonus once, whether it was counted or skipped; the
// carry-over is stored when the counting ends. The main-menu button acts once per showing and
// only on a counting that has ended (a press during the counting first skips it, so no bar's
// bonus and no carried star is lost); the gold is credited once per showing. When the next match
// cannot be prepared the overlay goes, the failure is logged, and the button can be pressed
// again (the credited gold is not credited twice).
//
// Lifetime: the popup's view lives for the process; counters are tweens killed when it hides.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/fx/Animator.h"
#include "platform/fx/Tweens.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class PopUp_Result : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_Result";
    static constexpr const char* kRewardRow = "Game_Base_RewardResultStartPointGold";
    static constexpr const char* kButtonsOn = "ButtonsOn";
    static constexpr float kBarDelay = 1.f;
    static constexpr float kRemainderDelay = 0.1f;
    static constexpr float kGoldDelay = 0.05f;

    engine::Ref<engine::Text> textStarPointCount;
    engine::Ref<engine::Text> textGoldCount;
    engine::Ref<engine::Scrollbar> scrollbarStarPointCount;
    engine::Ref<engine::Animator> animatorPopUpResult;
    engine::ObjectRef buttons;  // what "ButtonsOn" reveals
    engine::ObjectRef skipHint;  // what "ButtonsOn" hides: nothing is left to skip
    engine::TweenId tweenerStarPointCounter;
    engine::TweenId tweenerGoldCounter;
    float starPointCounterDuration = 0.f;
    int earnedStarPoint = 0;
    double earnedGold = 0;  // bonuses added one by one: kept exact beyond float's range
    int forCounterEarnedStar = 0;
    bool isSeeAd = false;

    void FinishTweenerStarPointCounter();
    void Click_AdGetDoubleGold();
    void Click_MainMenu();
    void SetEarnedStarPoint(int starPoint) { earnedStarPoint = starPoint; }
    void SetEarnedGold(double gold) { earnedGold = gold; }

    // The bar size N; 0 when the row is missing or holds less than 1 (logged).
    int GetDataNeedStarPoint();
    float GetRandomValueRewardGold();
    float GetCalibratedRewardGold(float value);
    void GetAdditionalGoldWithStarPoint();
    void CounterTextStarCount(int startCountValue, int endCountValue, float countDuration);
    void CounterTextGoldCount(int startCountValue, int endCountValue, float countDuration);
    int GetStarCounterEndValue();

    // The counting of this showing has ended (normally or by a skip).
    bool counted() const { return counted_; }
    // The main-menu button's return is under way.
    bool returning() const { return returning_; }
    // Bars whose bonus this showing has paid.
    int paidBars() const { return paidBars_; }

    void onEnable() override;
    void onDisable() override;

    static engine::GameObject* BuildView(engine::Engine& e);

private:
    engine::Task<void> ReturnToMainMenu();
    void FullBarsCompleted();
    void StartRemainderCounter();
    void EndCounting(int remainder);
    void SetButtonsOn(bool on);
    void KillCounters();
    void PayBar();

    struct StarCounter {
        int start = 0;
        float duration = 0.f;
        int bars = 0;
        int remainder = 0;
        int barSize = 1;
    };
    StarCounter counter_;
    int paidBars_ = 0;
    bool counted_ = false;
    bool returning_ = false;
    bool credited_ = false;
    uint64_t showing_ = 0;
};

}  // namespace duvuzev
