/*
 * Checks the popup that pays gold for logging in during one of three daily time windows. Each test
 * sets the windows through a balance row, moves a fake local clock and shows the popup. The show
 * decides the marks, the reward and whether the claim button is up; a claim pays and stores which
 * windows are used, together with the date. Because of this a clock change reaches an open popup
 * only at its next show or claim, and the tests use that to cross midnight.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameUtils.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopupScreenFixture.h"
#include "ui/popups/Popup_TimeLoginReward.h"

namespace duvuzev {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

constexpr const char* kPopup = "PopUp_TimeLoginReward";

class LoginRewardTest : public testing::PopupScreenTest {
protected:
    // By default the windows run from 6 to 9, 12 to 14 and 18 to 21 o'clock local time.
    LoginRewardTest() { setWindows({"6,9", "12,14", "18,21"}); }

    void setWindows(std::vector<MSPText> windows) {
        // The row lives in the fixture's map and is copied out on each request, so new windows
        // count from the next time the popup asks for them.
        MSP_Game_Base& r = row(Popup_TimeLoginReward::kRewardRow);
        r.Var_list_string_0 = std::move(windows);
        r.Var_float_0 = 100.f;
    }
    void clockAt(int day, int h, int m, int s = 0) {
        clock.set(*DateTime::fromCivil(2024, 5, day, h, m, s, DateTimeKind::Local));
    }
    // Hidden first, so every show runs the show handler.
    Popup_TimeLoginReward& open() {
        popups().Hide(kPopup);
        auto* p = show<Popup_TimeLoginReward>(kPopup);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The marks window k shows: w(aiting), c(laimable), d (claimed), o(ver).
    static std::string marks(const Popup_TimeLoginReward& p, int k) {
        // A mark that is not wired reads as off instead of crashing the helper.
        auto on = [](const engine::ObjectRef& r) { return r.get() && r.get()->activeSelf(); };
        auto i = static_cast<size_t>(k);
        // The letters always come in the order w, c, d, o, whatever the drawing order, so tests
        // can compare whole strings.
        std::string s;
        if (on(p.waitingMarks[i])) s += 'w';
        if (on(p.claimableMarks[i])) s += 'c';
        if (on(p.claimedMarks[i])) s += 'd';
        if (on(p.overMarks[i])) s += 'o';
        return s;
    }
    static bool claimButton(const Popup_TimeLoginReward& p) {
        bool claim = p.buttonGetReward.get()->gameObject().activeSelf();
        // The claim and waiting buttons must be exact opposites; this is checked on each call, so
        // the tests need not repeat it.
        EXPECT_NE(claim, p.buttonWaitingTime.get()->gameObject().activeSelf()) << "exactly one button";
        return claim;
    }
    void claim() { ASSERT_EQ(ui().click(path(kPopup, "Panel/Btn_GetReward")), engine::UiActResult::Done); }
    double gold() { return store().GetGold(); }
};

TEST_F(LoginRewardTest, MarksAndButtonFollowTheLocalClock) {
    struct Case {
        int h, m, s;
        const char* w0;
        const char* w1;
        const char* w2;
        bool claimable;
    };
    const Case cases[] = {
        {5, 59, 59, "w", "w", "w", false},
        {7, 30, 0, "wc", "w", "w", true},
        {9, 0, 0, "wc", "w", "w", true},  // the end hour itself is still inside
        {9, 0, 1, "o", "w", "w", false},
        {10, 0, 0, "o", "w", "w", false},
        {13, 0, 0, "o", "wc", "w", true},
        {22, 0, 0, "o", "o", "o", false},
    };
    for (const Case& c : cases) {
        // The steps around an edge are one second: 9:00:00 is still claimable, 9:00:01 is over. An
        // open window keeps its waiting mark and adds the claimable one, hence "wc".
        clockAt(2, c.h, c.m, c.s);
        Popup_TimeLoginReward& p = open();
        SCOPED_TRACE(::testing::Message() << c.h << ":" << c.m << ":" << c.s);
        EXPECT_EQ(marks(p, 0), c.w0);
        EXPECT_EQ(marks(p, 1), c.w1);
        EXPECT_EQ(marks(p, 2), c.w2);
        EXPECT_EQ(claimButton(p), c.claimable);
        EXPECT_EQ(p.canRewarded, c.claimable);
    }
}

TEST_F(LoginRewardTest, TheShowWritesTheWindowsAndTheReward) {
    store().SetStatusGrowthLevel(0, 3);
    clockAt(2, 7, 30);
    Popup_TimeLoginReward& p = open();
    // The windows count from zero, so this is the second one, "12,14".
    EXPECT_EQ(p.dataTimeLine1Start, 12);
    EXPECT_EQ(p.dataTimeLine1End, 14);
    EXPECT_EQ(p.listTextTimeLine0.at(0).get()->text(), "06:00 - 09:00");
    EXPECT_EQ(p.listTextTimeLine2.at(0).get()->text(), "18:00 - 21:00");
    EXPECT_FLOAT_EQ(p.getReward, 110.f);  // 100 raised by 3 growth levels at a ratio of 30
    EXPECT_EQ(p.textGetReward.get()->text(), "110");
}

TEST_F(LoginRewardTest, AClaimPaysOnceMarksTheWindowAndShowsTheReward) {
    clockAt(2, 7, 30);
    Popup_TimeLoginReward& p = open();
    claim();
    EXPECT_EQ(gold(), 100.0);
    // The claimed mark takes the place of the claimable one, while the waiting mark stays until
    // the window is over.
    EXPECT_EQ(marks(p, 0), "wd");
    EXPECT_FALSE(claimButton(p));
    EXPECT_EQ(store().GetCheckRewardTimeLine(), (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(shown("PopUp_GetItem"));
    ASSERT_EQ(rewards().shown.size(), 1u);
    EXPECT_EQ(rewards().shown[0], "UI/Icons/Item_ETC_Gold 100");

    // Called directly, without the button, to show that the popup itself refuses a second claim.
    p.GetReward();  // the button is gone, and so is the claim
    // Still inside the first window, so only the stored claim can keep the button away after a new
    // show.
    clockAt(2, 8, 0);
    EXPECT_FALSE(claimButton(open()));
    EXPECT_EQ(gold(), 100.0);
}

TEST_F(LoginRewardTest, AClaimedWindowThatIsOverStillShowsItWasClaimed) {
    clockAt(2, 7, 30);
    open();
    claim();
    clockAt(2, 10, 0);
    Popup_TimeLoginReward& p = open();
    // Once the window is over, the waiting mark goes and the claimed mark stays beside the over
    // mark.
    EXPECT_EQ(marks(p, 0), "do");
    // Both lie on the same place; the claimed mark is drawn over the over mark.
    EXPECT_GT(p.claimedMarks[0].get()->siblingIndex(), p.overMarks[0].get()->siblingIndex());
}

TEST_F(LoginRewardTest, TheNextDayClearsTheClaims) {
    clockAt(2, 13, 0);
    open();
    claim();
    EXPECT_EQ(store().GetCheckRewardTimeLine(), (std::array<bool, 3>{false, true, false}));
    // The first show on a new date resets the three flags and stores that date. At 7:00 the first
    // window is open, so the button is back.
    clockAt(3, 7, 0);
    Popup_TimeLoginReward& p = open();
    EXPECT_EQ(store().GetCheckRewardTimeLine(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(store().GetCheckTimeLoginRewardDate().civil().day, 3);
    EXPECT_EQ(marks(p, 1), "w");
    EXPECT_TRUE(claimButton(p));
}

TEST_F(LoginRewardTest, OverlappingWindowsPayOnceAndMarkBoth) {
    setWindows({"6,12", "10,14", "18,21"});
    // Eleven o'clock lies in both 6 to 12 and 10 to 14. One claim pays 100 once but uses up both
    // windows, so the second cannot be claimed afterwards.
    clockAt(2, 11, 0);
    Popup_TimeLoginReward& p = open();
    EXPECT_EQ(marks(p, 0), "wc");
    EXPECT_EQ(marks(p, 1), "wc");
    claim();
    EXPECT_EQ(gold(), 100.0);
    EXPECT_EQ(marks(p, 0), "wd");
    EXPECT_EQ(marks(p, 1), "wd");
    EXPECT_EQ(store().GetCheckRewardTimeLine(), (std::array<bool, 3>{true, true, false}));
}

TEST_F(LoginRewardTest, AWindowEndingAtMidnightIsOpenUntilTheEndOfTheDay) {
    // 24 is allowed as an end hour and is displayed as 00:00.
    setWindows({"6,9", "12,14", "18,24"});
    clockAt(2, 23, 59, 59);
    Popup_TimeLoginReward& p = open();
    EXPECT_EQ(marks(p, 0), "o");
    EXPECT_EQ(marks(p, 1), "o");
    EXPECT_EQ(marks(p, 2), "wc");
    EXPECT_EQ(p.listTextTimeLine2.at(0).get()->text(), "18:00 - 00:00");
    claim();
    EXPECT_EQ(marks(p, 2), "wd");
}

TEST_F(LoginRewardTest, AClaimAfterMidnightIsWrittenUnderTheNewDate) {
    setWindows({"6,9", "12,14", "18,24"});
    clockAt(2, 23, 59, 50);
    Popup_TimeLoginReward& p = open();
    ASSERT_TRUE(claimButton(p));
    // The clock passes midnight while the popup stays open, so the claim button still reflects the
    // show on the day before.
    clockAt(3, 0, 0, 10);
    claim();
    // The reward shown at the show is paid; no window of the new day is open, none is marked.
    EXPECT_EQ(gold(), 100.0);
    EXPECT_EQ(store().GetCheckTimeLoginRewardDate().civil().day, 3);
    EXPECT_EQ(store().GetCheckRewardTimeLine(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(marks(p, 2), "w");
    // The late claim used up none of the new day's windows, so the evening one can still be
    // claimed.
    clockAt(3, 18, 30);
    EXPECT_TRUE(claimButton(open()));
}

TEST_F(LoginRewardTest, TheClaimsKeepTheirLocalDateWhenTheZoneChanges) {
    clockAt(2, 7, 30);
    open();
    claim();
    // The date is stored without a zone offset, so it names a local day and not an instant.
    EXPECT_EQ(store().GetData("CheckTimeLoginRewardDate"), "\"2024-05-02T00:00:00.0000000\"");
    // The device moves one zone west: the same local day, an hour earlier.
    clock.setOffset(8 * 60);
    Popup_TimeLoginReward& p = open();
    EXPECT_EQ(GameUtils::GetGameTime().civil().hour, 6);
    EXPECT_EQ(marks(p, 0), "wd");
    EXPECT_FALSE(claimButton(p));
}

TEST_F(LoginRewardTest, UnreadableWindowsAreNeverOpen) {
    setWindows({"9,6", "12", "x,14", "20,25"});
    clockAt(2, 13, 0);
    Popup_TimeLoginReward& p = open();
    for (int k = 0; k < 3; ++k) {
        // An unreadable window shows no mark at all, not even the waiting one.
        EXPECT_EQ(marks(p, k), "") << k;
        EXPECT_FALSE(p.CheckTimeLine(k));
    }
    EXPECT_FALSE(claimButton(p));
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "\"9,6\" is not 0 <= start < end <= 24"));
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "\"12\" is not \"start,end\""));
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "\"x,14\" holds no two whole hours"));

    // A missing entry affects only its own window; the first still opens as usual.
    setWindows({"6,9", "12,14"});  // a missing third window
    clockAt(2, 7, 0);
    Popup_TimeLoginReward& q = open();
    EXPECT_EQ(marks(q, 0), "wc");
    EXPECT_EQ(marks(q, 2), "");
}

TEST_F(LoginRewardTest, CloseHidesThePopup) {
    clockAt(2, 7, 0);
    open();
    EXPECT_EQ(ui().click(path(kPopup, "Panel/Btn_Close")), engine::UiActResult::Done);
    EXPECT_FALSE(shown(kPopup));
}

}  // namespace
}  // namespace duvuzev
