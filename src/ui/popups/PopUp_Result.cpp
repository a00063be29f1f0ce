/*
 * Counts the match's stars together with the carried-over ones into bars, pays a random gold bonus
 * per full bar, and credits the gold on the way back to the main menu. onEnable resets the state
 * and starts the star counter, whose callbacks lead through the full bars and the remainder to
 * EndCounting, which stores the carry-over and turns the buttons on. The animated path and the
 * skip share earnedGold and paidBars_, so a skip pays just the bars still open. The gold goes to
 * the currency manager in ReturnToMainMenu, once per showing.
 */
#include "ui/popups/PopUp_Result.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "app/AppMasterData.h"
#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "app/GameSoundManager.h"
#include "app/GameUtils.h"
#include "app/NumberFormat.h"
#include "app/UserSecureDataManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "online/ads/AdMediationManager.h"
#include "online/protocol/NetworkLoadingUI.h"
#include "platform/core/Engine.h"
#include "platform/ui/ElementRefs.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

namespace {

// Whole numbers with "," separators ("N0", the same on every device).
std::string n0(double v) { return numfmt::format(std::round(v), "N0"); }
std::string n0(int v) { return numfmt::format(int64_t{v}, "N0"); }
// The whole part of the gold for a counter (which counts in int).
int wholeGold(double v) {
    // Clamped before the cast, since converting a double outside the int range is undefined:
    // 3000000000.0 becomes 2147483647, while 120.9 simply becomes 120.
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::floor(v), -kMax, kMax));
}

NetworkLoadingUI* Overlay() {
    return Core::Find(&Core::networkLoadingUI);
}

}  // namespace

// ---------------------------------------------------------------- master data

int PopUp_Result::GetDataNeedStarPoint() {
    // A result of 0 means there is no usable bar size; callers test for it before they divide or
    // take a remainder.
    auto row = FindGameBaseRow(kRewardRow);
    if (!row) return 0;
    if (row->Var_int_0 < 1) {
        engine::log().fault("PopUp_Result / GetDataNeedStarPoint",
                            fmt::format("\"{}\" Var_int_0 must be at least 1, not {}", kRewardRow, row->Var_int_0));
        return 0;
    }
    return row->Var_int_0;
}

float PopUp_Result::GetRandomValueRewardGold() {
    auto row = FindGameBaseRow(kRewardRow);
    if (!row) return 0.f;
    // Both bounds must exist before the list is dereferenced; a short list costs the bonus, not
    // the result screen.
    if (MSPSize(row->Var_list_float_0) < 2) {
        engine::log().fault("PopUp_Result / GetRandomValueRewardGold",
                            fmt::format("\"{}\" Var_list_float_0 needs two bounds; no bonus", kRewardRow));
        return 0.f;
    }
    const std::vector<float>& bounds = *row->Var_list_float_0;
    return engine::random().range(bounds[0], bounds[1]);
}

float PopUp_Result::GetCalibratedRewardGold(float value) {
    EtcItemManager* currency = popupscreen::Currency();
    // Without a currency manager the uncalibrated value is paid.
    return currency ? currency->GetGoldRatioAllStatus(value) : value;
}

// ---------------------------------------------------------------- show and hide

void PopUp_Result::onEnable() {
    // The ad callback compares this number with the one it captured, to notice that the popup has
    // been shown again since.
    ++showing_;
    // The resets must come before the counter starts below: without a usable bar size
    // CounterTextStarCount ends at once, and a later reset would undo its counted_ flag and its
    // buttons.
    paidBars_ = 0;
    counted_ = false;
    returning_ = false;
    credited_ = false;
    forCounterEarnedStar = 0;
    starPointCounterDuration = 1.f;
    SetButtonsOn(false);
    isSeeAd = false;
    setText(textStarPointCount, "0");
    setText(textGoldCount, "0");

    UserSecureDataManager* user = popupscreen::UserData();
    const int carried = user ? user->GetStarPointCount() : 0;
    const int n = GetDataNeedStarPoint();
    GameUtils::Log(fmt::format("#QMV# 필요한 별 포인트{}", n));
    GameUtils::Log(fmt::format("#QMV# 시작시 별포인트 슬라이더{}", n > 0 ? carried / n : 0));
    if (engine::Scrollbar* bar = scrollbarStarPointCount.get())
        bar->setSize(n > 0 ? static_cast<float>(carried) / static_cast<float>(n) : 0.f);

    const GamePlayState* state = GamePlay::Find(&GamePlay::gamePlayState);
    const int matchStars = state ? state->starPointCount : 0;
    GameUtils::Log(fmt::format("#QMV# 이전에 남은 별{}", matchStars));
    // With 24 match stars and 3 carried over, 27 are counted. The stored carry-over stays 3 until
    // EndCounting overwrites it with the new remainder, so the old stars are not counted again
    // next time.
    earnedStarPoint = matchStars + carried;
    GameUtils::Log(fmt::format("#QMV# 인게임이랑 합친별{}", earnedStarPoint));
    earnedGold = state ? state->goldCount : 0.0;
    setText(textGoldCount, n0(earnedGold));
    forCounterEarnedStar = earnedStarPoint;
    CounterTextStarCount(1, earnedStarPoint, starPointCounterDuration);
}

void PopUp_Result::onDisable() {
    // The counters go with the view, so neither keeps counting behind a hidden popup.
    KillCounters();
    SetButtonsOn(false);
}

void PopUp_Result::KillCounters() {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    tweens.kill(tweenerStarPointCounter);
    tweens.kill(tweenerGoldCounter);
    // Emptied handles keep later isPlaying and kill calls from referring to counters that are
    // gone.
    tweenerStarPointCounter = {};
    tweenerGoldCounter = {};
}

void PopUp_Result::SetButtonsOn(bool on) {
    if (engine::Animator* a = animatorPopUpResult.get()) a->setBool(kButtonsOn, on);
    if (engine::GameObject* b = buttons.get()) b->setActive(on);
    // The skip hint is the reverse of the buttons: it shows while the counting runs.
    if (engine::GameObject* h = skipHint.get()) h->setActive(!on);
}

// ---------------------------------------------------------------- counters

void PopUp_Result::CounterTextStarCount(int startCountValue, int endCountValue, float countDuration) {
    const int n = GetDataNeedStarPoint();
    engine::Tweens& tweens = engine::Tweens::of(engine());
    tweens.kill(tweenerStarPointCounter);
    tweenerStarPointCounter = {};
    if (n < 1) {
        // No bar to fill: every star is carried over and no bonus is paid.
        EndCounting(std::max(0, endCountValue));
        return;
    }
    // 27 stars at 10 to a bar give 2 bars and a remainder of 7. The numbers are kept in the object
    // because the completion callbacks need them after this method has returned.
    counter_ = {startCountValue, countDuration, endCountValue / n, endCountValue % n, n};
    GameUtils::Log(fmt::format("#QMV# 반복 횟수{}", counter_.bars));
    GameUtils::Log(fmt::format("#QMV# 남은 별 수량{}", counter_.remainder));
    // Fewer stars than one bar, or none at all, go straight to the remainder counter.
    if (counter_.bars <= 0) {
        StartRemainderCounter();
        return;
    }
    const int end = GetStarCounterEndValue();
    // The callbacks hold a Ref and test it, because they run later and the component may be gone
    // by then.
    engine::Ref<PopUp_Result> self(this);
    engine::TweenOptions o;
    o.duration = countDuration;
    o.delay = kBarDelay;
    // One counter repeats once per bar: onStepComplete pays for a finished round, and onComplete
    // moves on to the remainder.
    o.loops = counter_.bars;
    o.target = &gameObject();
    o.onUpdate = [self] {
        if (PopUp_Result* p = self.get())
            if (engine::Scrollbar* bar = p->scrollbarStarPointCount.get())
                bar->setSize(engine::Tweens::of(p->engine()).elapsedFraction(p->tweenerStarPointCounter));
    };
    o.onStepComplete = [self] {
        if (PopUp_Result* p = self.get()) p->GetAdditionalGoldWithStarPoint();
    };
    o.onComplete = [self] {
        if (PopUp_Result* p = self.get()) p->FullBarsCompleted();
    };
    tweenerStarPointCounter = tweens.counter(
        startCountValue, end,
        [self](int v) {
            if (PopUp_Result* p = self.get()) setText(p->textStarPointCount, n0(v));
        },
        std::move(o));
}

int PopUp_Result::GetStarCounterEndValue() {
    // 27 stars at 10 to a bar return 10 and leave 17. All rounds of the looping counter share this
    // end value, so one call serves every bar.
    const int n = std::max(1, GetDataNeedStarPoint());
    if (forCounterEarnedStar >= n) {
        forCounterEarnedStar -= n;
        return n;
    }
    return forCounterEarnedStar;
}

void PopUp_Result::FullBarsCompleted() {
    engine::Tweens::of(engine()).kill(tweenerStarPointCounter);
    tweenerStarPointCounter = {};
    // With 20 stars at 10 to a bar nothing remains, so no further counter runs to empty the text
    // and the bar; that is done here.
    if (counter_.remainder == 0) {
        setText(textStarPointCount, "0");
        if (engine::Scrollbar* bar = scrollbarStarPointCount.get()) bar->setSize(0.f);
        EndCounting(0);
        return;
    }
    StartRemainderCounter();
}

void PopUp_Result::StartRemainderCounter() {
    engine::Ref<PopUp_Result> self(this);
    // barSize is at least 1 here, as CounterTextStarCount ends earlier otherwise. The bar stops at
    // the remainder's share: 7 of 10 gives 0.7, so halfway through the count it stands at 0.35.
    const float share = static_cast<float>(counter_.remainder) / static_cast<float>(counter_.barSize);
    engine::TweenOptions o;
    o.duration = counter_.duration;
    o.delay = kRemainderDelay;
    o.target = &gameObject();
    o.onUpdate = [self, share] {
        if (PopUp_Result* p = self.get())
            if (engine::Scrollbar* bar = p->scrollbarStarPointCount.get())
                bar->setSize(engine::Tweens::of(p->engine()).elapsedFraction(p->tweenerStarPointCounter) * share);
    };
    o.onComplete = [self] {
        if (PopUp_Result* p = self.get()) p->EndCounting(p->counter_.remainder);
    };
    tweenerStarPointCounter = engine::Tweens::of(engine()).counter(
        counter_.start, counter_.remainder,
        [self](int v) {
            if (PopUp_Result* p = self.get()) setText(p->textStarPointCount, n0(v));
        },
        std::move(o));
}

void PopUp_Result::EndCounting(int remainder) {
    tweenerStarPointCounter = {};
    // The full bars are used up, so just the remainder is carried over. A skip after the stars
    // have ended calls this again with the same remainder, which changes nothing.
    if (UserSecureDataManager* user = popupscreen::UserData()) user->SetStarPointCount(remainder);
    counted_ = true;
    SetButtonsOn(true);
}

// Pays one bar without a counter, for the skip. It raises paidBars_ just as the animated payment
// does, so no bar is paid by both.
void PopUp_Result::PayBar() {
    earnedGold += static_cast<double>(GetCalibratedRewardGold(GetRandomValueRewardGold()));
    ++paidBars_;
}

void PopUp_Result::GetAdditionalGoldWithStarPoint() {
    // A bar already paid (by a skip) pays nothing more.
    if (paidBars_ >= counter_.bars) return;
    const float bonus = GetCalibratedRewardGold(GetRandomValueRewardGold());
    // The counter takes its bounds before earnedGold grows. From 120.6 with a bonus of 10.5 the
    // text runs from 120 to 131, while earnedGold keeps its fraction.
    CounterTextGoldCount(wholeGold(earnedGold), wholeGold(earnedGold + bonus), 1.f);
    earnedGold += static_cast<double>(bonus);
    ++paidBars_;
}

void PopUp_Result::CounterTextGoldCount(int startCountValue, int endCountValue, float countDuration) {
    engine::Ref<PopUp_Result> self(this);
    engine::TweenOptions o;
    o.duration = countDuration;
    o.delay = kGoldDelay;
    o.target = &gameObject();
    // An earlier gold counter is left to run: it has ended, or ends as this one starts counting.
    tweenerGoldCounter = engine::Tweens::of(engine()).counter(
        startCountValue, endCountValue,
        [self](int v) {
            if (PopUp_Result* p = self.get()) setText(p->textGoldCount, n0(v));
        },
        std::move(o));
}

// ---------------------------------------------------------------- skip

void PopUp_Result::FinishTweenerStarPointCounter() {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    // The gold counter is tested too, because the last bonus may still be counting after the stars
    // have ended; a skip then pays nothing more and shows the full amount.
    if (!tweens.isPlaying(tweenerStarPointCounter) && !tweens.isPlaying(tweenerGoldCounter)) return;
    KillCounters();
    const int n = GetDataNeedStarPoint();
    if (n < 1) {
        EndCounting(std::max(0, earnedStarPoint));
        return;
    }
    // Worked out from earnedStarPoint, which the counting leaves alone; forCounterEarnedStar has
    // already been lowered by then.
    const int remainder = earnedStarPoint % n;
    const int bars = earnedStarPoint / n;
    // With 2 bars of which the animation has paid 1, the loop below pays one more.
    counter_.bars = bars;
    while (paidBars_ < bars) PayBar();
    setText(textStarPointCount, numfmt::toText(remainder));
    if (engine::Scrollbar* bar = scrollbarStarPointCount.get())
        bar->setSize(static_cast<float>(remainder) / static_cast<float>(n));
    setText(textGoldCount, n0(earnedGold));
    EndCounting(remainder);
}

// ---------------------------------------------------------------- ad and return

void PopUp_Result::Click_AdGetDoubleGold() {
    AdMediationManager* ads = Core::Find(&Core::adMediationManager);
    if (!ads) return;
    engine::Ref<PopUp_Result> self(this);
    const uint64_t showing = showing_;
    ads->ShowRewardedAd(
        [self, showing] {
            PopUp_Result* p = self.get();
            // A reward that arrives after this showing ended doubles nothing of a later one.
            if (!p || p->showing_ != showing || p->credited_) return;
            // This just marks the doubling; earnedGold stays single until the return. The gold
            // counter is stopped before the doubled text is set, as it would overwrite it.
            p->isSeeAd = true;
            engine::Tweens::of(p->engine()).kill(p->tweenerGoldCounter);
            p->tweenerGoldCounter = {};
            setText(p->textGoldCount, n0(p->earnedGold * 2));
        },
        AdMediationManager::kAdKeyGold, "none");
}

void PopUp_Result::Click_MainMenu() {
    if (returning_) return;
    // A press during the counting pays its remaining bars and stores its carry-over first.
    if (!counted_) FinishTweenerStarPointCounter();
    // Still false if no counter was running to be finished; the press then does nothing.
    if (!counted_) return;
    // Set before the task starts, so a second press cannot begin another return.
    returning_ = true;
    ReturnToMainMenu().forget("PopUp_Result / Click_MainMenu");
}

engine::Task<void> PopUp_Result::ReturnToMainMenu() {
    engine::Ref<PopUp_Result> self(this);
    try {
        if (NetworkLoadingUI* overlay = Overlay()) overlay->Show_FullLoading();
        if (GameSoundManager* sound = popupscreen::Sound()) {
            sound->Stop("BGM_InGame_Loop");
            sound->Play_BGM("BGM_MainMenu_Loop");
        }
        UserSecureDataManager* user = popupscreen::UserData();
        // credited_ stays set when the return fails further down, so pressing the button again
        // neither doubles nor pays the gold a second time.
        if (!credited_) {
            if (isSeeAd) earnedGold *= 2;
            if (EtcItemManager* currency = popupscreen::Currency()) currency->IncreaseOrDecreaseGold(earnedGold);
            credited_ = true;
            // The run's earnings (this gold and the carried-over stars) go to storage now: a
            // crash or a kill before the next pause or quit must not take them.
            if (user) user->Commit();
        }
        // The survey opens when the play count is above 1 and neither a score nor a text has been
        // given.
        if (user && user->GetGamePlayCount() > 1 && !user->GetUserSurveyScore() && !user->GetUserSurveyText())
            if (UIPopUpManager* popups = popupscreen::Popups()) popups->Show("PopUp_UserSurvey", true);
        GamePlay* hub = GamePlay::Instance();
        if (!hub) throw std::runtime_error("no match hub to prepare the next match");
        // The popup and the hub may both go away during the wait, so each is tested through its
        // Ref before it is used again.
        engine::Ref<GamePlay> hubRef(hub);
        co_await hub->InitAsync();
        if (!self) co_return;
        if (!hubRef || !hubRef->InitAsyncComplete) throw std::runtime_error("the next match could not be prepared");
        // The popup closes while the loading overlay is still up, and the overlay goes last.
        popupscreen::Hide(kPopupName);
        if (NetworkLoadingUI* overlay = Overlay()) overlay->Hide();
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (...) {
        // The player is not left under the overlay: it goes, and the button works again.
        engine::log().fault("PopUp_Result / Click_MainMenu", engine::describeCurrentException());
        if (NetworkLoadingUI* overlay = Overlay()) overlay->Hide();
        if (PopUp_Result* p = self.get()) p->returning_ = false;
    }
}

}  // namespace duvuzev
