/*
 * Opens the gold ad popup over a scripted ad network and checks which button it offers, what a
 * watched ad pays and how the wait for the next ticket runs. Each test first brings the ticket
 * record, the network or the clock into a state, then shows the popup and reads its widgets. The
 * choice of button is made at the show, so the ticket is set before open(). While the popup stays
 * open, a change of clock or store reaches it with the next step().
 */
#include <gtest/gtest.h>

#include "online/ads/AdMediationManager.h"
#include "online/ads/AdsModule.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/ScriptedAdBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopUp_AD_Gold.h"
#include "ui/popups/PopUp_GetItem.h"
#include "ui/popups/PopupScreenFixture.h"

namespace duvuzev {
namespace {

using Tick = AdMediationManager::IsRemainTickVideoType;
constexpr const char* kPopup = "PopUp_AD_Gold";

// The shipped ticket row of the gold ads: 3 tickets a day, 2 views a ticket, 30 minutes.
class AdGoldTest : public testing::PopupScreenTest {
protected:
    AdGoldTest() : PopupScreenTest({&registerAdsModule}) {
        // Pins the base reward at 100, so the 220 expected by the reward test does not depend on
        // what the row held before.
        row("Game_Base_Reward_GoldBase").Var_float_0 = 100.f;
        step(3);  // the SDK starts and the first rewarded ad is loaded
    }
    AdMediationManager& ads() { return *Core::Instance()->adMediationManager; }
    engine::ScriptedAdBackend& network() { return *engine::AdSdk::of(engine()).backendAs<engine::ScriptedAdBackend>(); }
    // The ticket record as the day's use left it (now is its last change).
    void setTicket(int tick, int views) {
        // The record is dereferenced on the next line without a null check, so it has to exist by
        // then; the answer of this query is not used.
        ads().IsRemainTickVideo(AdMediationManager::kAdKeyGold);
        UserData_Ads r = *store().GetUserData_Ads(AdMediationManager::kAdKeyGold);
        r.tick = tick;
        r.canViewCountPerTick = views;
        // The wait is measured from this time, so a record of 2 tickets and 0 views starts its
        // countdown at 00:30:00.
        r.lastUpdateTime = engine::clock().utcNow();
        store().SetUserData_Ads(AdMediationManager::kAdKeyGold, r);
    }
    PopUp_AD_Gold& open() {
        // Hidden first so that a popup still on screen goes through its show again and chooses
        // anew; the loop over the ticket cases relies on it.
        popups().Hide(kPopup);
        return *show<PopUp_AD_Gold>(kPopup);
    }
    // The one button shown, by its object name; "" or "several" otherwise.
    static std::string button(PopUp_AD_Gold& p) {
        // A second active button turns the result into "several", which equals no expected name. A
        // match with one name therefore also proves that the other three are off.
        std::string shown;
        for (auto* b : {p.buttonYes.get(), p.buttonWaitingNextTick.get(), p.buttonWaitingNextDay.get(),
                        p.buttontCannotReceiveAd.get()})
            if (b->gameObject().activeSelf()) shown = shown.empty() ? b->gameObject().name() : "several";
        return shown;
    }
    std::string countdown(PopUp_AD_Gold& p) { return p.textRemainNextTickTime.get()->text(); }
};

TEST_F(AdGoldTest, ExactlyOneButtonByTheAdAndTheTicket) {
    ASSERT_TRUE(ads().IsAvailable_Video());
    struct Case {
        int tick, views;
        const char* button;
    };
    // An ad is on hand in all three cases, so the ticket alone decides: with no views left, 2
    // tickets mean waiting for the next one and 0 tickets mean waiting for the next day.
    const Case cases[] = {
        {3, 2, "Btn_Yes"},
        {2, 0, "Btn_WaitingNextTick"},
        {0, 0, "Btn_WaitingNextDay"},
    };
    for (const Case& c : cases) {
        setTicket(c.tick, c.views);
        PopUp_AD_Gold& p = open();
        EXPECT_EQ(button(p), c.button) << c.tick << "/" << c.views;
        EXPECT_EQ(p.waitingTimerRunning(), std::string(c.button) == "Btn_WaitingNextTick");
    }
}

TEST_F(AdGoldTest, NoAdReadyShowsTheCannotReceiveButtonWhateverTheTickets) {
    // Loads are held before the ad on hand is shown; otherwise the steps below could bring in a
    // new ad and the popup would have one to offer.
    network().holdLoads = true;
    // The ad on hand is used up by another screen; the next one does not come.
    ads().ShowRewardedAd({}, AdMediationManager::kAdKeyCharacter, "none");
    step(3);
    ASSERT_FALSE(ads().IsAvailable_Video());
    // With an ad ready, 3 tickets and 2 views give Btn_Yes, so the result shows that the missing
    // ad outranks the ticket.
    setTicket(3, 2);
    EXPECT_EQ(button(open()), "Btn_CannotReceiveAd");
}

TEST_F(AdGoldTest, AGrantedRewardCreditsTheRaisedAmountSpendsAViewAndCloses) {
    store().SetStatusGrowthLevel(0, 1);
    store().SetStatusGrowthLevel(5, 2);  // 3 levels at a ratio of 30: 2 x (100 + 10)
    PopUp_AD_Gold& p = open();
    EXPECT_EQ(p.textRewardCount.get()->text(), "220");
    ASSERT_EQ(button(p), "Btn_Yes");
    ASSERT_EQ(ui().click(path(kPopup, "Panel/Btn_Yes")), engine::UiActResult::Done);
    ASSERT_TRUE(runUntil([&] { return store().GetGold() > 0; }, 10));
    EXPECT_EQ(store().GetGold(), 220.0);
    EXPECT_EQ(store().GetUserData_Ads(AdMediationManager::kAdKeyGold)->canViewCountPerTick, 1);
    EXPECT_FALSE(shown(kPopup));
    ASSERT_TRUE(shown("PopUp_GetItem"));
    EXPECT_EQ(popups().Get<PopUp_GetItem>("PopUp_GetItem")->textRewardCount.get()->text(), "220");
    // Runs on after the credit, so that a second one arriving late would show up as 440.
    step(5);
    EXPECT_EQ(store().GetGold(), 220.0);  // once
}

TEST_F(AdGoldTest, AnAdClosedEarlyGrantsNothing) {
    network().showScript = {engine::ScriptedAdBackend::ShowOutcome::HideWithoutReward};
    open();
    ASSERT_EQ(ui().click(path(kPopup, "Panel/Btn_Yes")), engine::UiActResult::Done);
    step(5);
    EXPECT_EQ(store().GetGold(), 0.0);
    EXPECT_EQ(store().GetUserData_Ads(AdMediationManager::kAdKeyGold)->canViewCountPerTick, 2);
    EXPECT_TRUE(shown(kPopup));
}

TEST_F(AdGoldTest, TheCountdownFollowsTheClockAndTurnsIntoTheWatchButton) {
    setTicket(2, 0);
    PopUp_AD_Gold& p = open();
    EXPECT_EQ(countdown(p), "00:30:00");
    clock.advance(10 * 60);
    step();
    EXPECT_EQ(countdown(p), "00:20:00");
    EXPECT_EQ(button(p), "Btn_WaitingNextTick");
    clock.advance(20 * 60);
    step();
    EXPECT_EQ(button(p), "Btn_Yes");
    EXPECT_FALSE(p.waitingTimerRunning());
}

TEST_F(AdGoldTest, AWaitThatEndsWithNoViewsLeftShowsTheNextDayButton) {
    setTicket(1, 0);
    PopUp_AD_Gold& p = open();
    ASSERT_EQ(button(p), "Btn_WaitingNextTick");
    // The popup is not shown again, so the new button has to come from its own update while it
    // waits.
    setTicket(0, 0);  // the day's last ticket went while the popup stayed open
    step();
    EXPECT_EQ(button(p), "Btn_WaitingNextDay");
    EXPECT_FALSE(p.waitingTimerRunning());
}

TEST_F(AdGoldTest, HidingStopsTheCountdownAndTheNextShowChoosesAfresh) {
    setTicket(2, 0);
    PopUp_AD_Gold& p = open();
    ASSERT_TRUE(p.waitingTimerRunning());
    ASSERT_EQ(ui().click(path(kPopup, "Panel/Btn_Close")), engine::UiActResult::Done);
    EXPECT_FALSE(shown(kPopup));
    EXPECT_FALSE(p.waitingTimerRunning());
    // 31 minutes exceed the 30 of one ticket. They pass while the popup is hidden and its timer is
    // stopped, so the next show has to work from the clock.
    clock.advance(31 * 60);
    EXPECT_EQ(button(open()), "Btn_Yes");
}

}  // namespace
}  // namespace duvuzev
