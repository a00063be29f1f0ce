// Ad mediation on the scripted ad network, with the analytics going to the local server, and
// the daily tickets on the test's fake UTC clock.
#include "online/OnlineFixture.h"

#include "app/UserSecureDataManager.h"
#include "masterdata/MSPManager.h"
#include "online/ads/AdMediationManager.h"
#include "online/ads/AdsModule.h"
#include "online/analytics/AnalyticsModule.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/ScriptedAdBackend.h"

namespace duvuzev {
namespace {

using Ads = AdMediationManager;
using Tick = AdMediationManager::IsRemainTickVideoType;
using State = AdMediationManager::RewardedAdStateType;
using engine::AdFormat;
using engine::ScriptedAdBackend;

// Runs the ad manager inside a whole core, with a scripted network in place of a real one. Most
// tests begin with start(), which launches the modules, lets the test set up the network's
// answers, and only then brings the core up; after that they move frames on and compare the
// manager's state, the backend's counters and the debug log. Ticket tests use the fake UTC clock,
// while retry tests use game time, and the two move independently. The countdown text test calls a
// static function and launches nothing.
class AdMediationManagerTest : public testing::OnlineTest {
protected:
    // The core with ads (and analytics), the scripted network as set up by `script` before Init.
    Ads& start(const std::function<void(ScriptedAdBackend&)>& script = {}, bool withAnalytics = false) {
        Extensions modules{&registerAdsModule};
        if (withAnalytics) modules.push_back(&registerAnalyticsModule);
        launch(modules);
        // The backend can be fetched once launch() has registered the ads module, and `script` has
        // to run before startCore(): the first rewarded load is already requested when start()
        // returns, so answers scripted after that would miss it.
        backend_ = engine::AdSdk::of(engine()).backendAs<ScriptedAdBackend>();
        if (script) script(*backend_);
        core_ = &startCore();
        step();  // the SDK's "initialised" arrives
        return *core_->adMediationManager;
    }
    engine::AdSdk& sdk() { return engine::AdSdk::of(engine()); }
    // Read from the store at each call and returned by value, so an expectation sees what is
    // stored at that moment. It dereferences the result, so the record must exist.
    UserData_Ads record() { return *core_->userSecureDataManager->GetUserData_Ads(Ads::kAdKeyGold); }
    void setNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        fakeClock().set(*engine::DateTime::fromCivil(year, month, day, hour, minute, second, engine::DateTimeKind::Utc));
    }

    // Both stay null until start() has run, and neither is owned here; they belong to the engine
    // that start() launched.
    ScriptedAdBackend* backend_ = nullptr;
    Core* core_ = nullptr;
};

// One continuous day told in rows: each row starts from the state the previous one left, so rows
// cannot be reordered or run alone. A ticket is not taken when its last view is used but when the
// views are refilled: after two uses the tick is still 3 with 0 views, and 10 + 19 + 1 = 30
// minutes later it is 2 with 2 views. Tick 0 therefore still has two views, which makes (3 + 1) *
// 2 = 8 views a day before NoAds.
TEST_F(AdMediationManagerTest, TicketsOfTheDayOnAUtcClock) {
    Ads& ads = start();
    auto row = core_->mspManager->Require<MSP_Game_Base>(Ads::kAdKeyGold);
    // Stops the test at once if the master data differs, since each number in the table follows
    // from 3, 2 and 30.
    ASSERT_EQ(row->Var_list_int_0, (MSPIntList{std::vector<int32_t>{3, 2, 30}})) << "the table below is for this row";
    setNow(2026, 6, 15, 12, 0, 0);
    enum class Do { Test, Use, Minutes, Set };
    struct Row {
        Do what;
        int value;  // minutes to move on; for Set a day of the month (month in `extra`)
        int extra;
        Tick result;
        int tick;
        int views;
        const char* countdown;
    };
    // The shipped row: 3 tickets a day, 2 views a ticket, 30 minutes of cool-down.
    const Row rows[] = {
        {Do::Test, 0, 0, Tick::CanViewAds, 3, 2, "00:30:00"},  // reset now: the countdown is of this time
        {Do::Use, 0, 0, Tick::CanViewAds, 3, 1, "00:30:00"},
        {Do::Use, 0, 0, Tick::Wait, 3, 0, "00:30:00"},
        {Do::Minutes, 10, 0, Tick::Wait, 3, 0, "00:20:00"},
        {Do::Minutes, 19, 0, Tick::Wait, 3, 0, "00:01:00"},
        {Do::Minutes, 1, 0, Tick::CanViewAds, 2, 2, "00:30:00"},  // refilled after 30 minutes
        {Do::Use, 0, 0, Tick::CanViewAds, 2, 1, "00:30:00"},
        {Do::Use, 0, 0, Tick::Wait, 2, 0, "00:30:00"},
        {Do::Minutes, 30, 0, Tick::CanViewAds, 1, 2, "00:30:00"},
        {Do::Use, 0, 0, Tick::CanViewAds, 1, 1, "00:30:00"},
        {Do::Use, 0, 0, Tick::Wait, 1, 0, "00:30:00"},
        {Do::Minutes, 30, 0, Tick::CanViewAds, 0, 2, "00:30:00"},
        {Do::Use, 0, 0, Tick::CanViewAds, 0, 1, "00:30:00"},
        {Do::Use, 0, 0, Tick::NoAds, 0, 0, "00:30:00"},            // no ticket and no view left
        {Do::Minutes, 45, 0, Tick::NoAds, 0, 0, "00:00:00"},
        {Do::Set, 16, 6, Tick::CanViewAds, 3, 2, "00:30:00"},      // the next day
        {Do::Use, 0, 0, Tick::CanViewAds, 3, 1, "00:30:00"},
        {Do::Set, 16, 7, Tick::CanViewAds, 3, 2, "00:30:00"},      // the same day of the next month
    };
    int n = 0;
    for (const Row& r : rows) {
        ++n;
        switch (r.what) {
        case Do::Test: break;
        case Do::Use: ads.UseTickForVideo(Ads::kAdKeyGold); break;
        // The table counts minutes and the clock takes seconds.
        case Do::Minutes: fakeClock().advance(r.value * 60.0); break;
        // One second past midnight UTC is enough for a new day. The last row moves from 16 June to
        // 16 July, so a comparison of the day of the month alone would see no change and leave 1
        // view instead of 2.
        case Do::Set: setNow(2026, r.extra, r.value, 0, 0, 1); break;
        }
        // The query comes before the record is read because it is the query that refills or resets
        // the stored ticket; read earlier, the record would still show the previous row's state.
        EXPECT_EQ(ads.IsRemainTickVideo(Ads::kAdKeyGold), r.result) << "row " << n;
        EXPECT_EQ(record().tick, r.tick) << "row " << n;
        EXPECT_EQ(record().canViewCountPerTick, r.views) << "row " << n;
        EXPECT_EQ(record().tickCoolTime, 30) << "row " << n;
        EXPECT_EQ(ads.GetTimeNextRenewalForVideo(Ads::kAdKeyGold), r.countdown) << "row " << n;
    }
}

TEST_F(AdMediationManagerTest, TheRecordIsWrittenOnlyWhenItChangesAndAYearOneDateResets) {
    Ads& ads = start();
    UserSecureDataManager& store = *core_->userSecureDataManager;
    const std::string key = std::string("UserData_Ads_") + Ads::kAdKeyGold;
    // An old record, as a fresh install writes it before its first reset.
    store.SetData(key, R"({"tick":0,"canViewCountPerTick":0,"tickCoolTime":30,"lastUpdateTime":"0001-01-01T00:00:00.0000000Z"})");
    // Year one is not today, so the query takes the daily reset and fills the tickets to 3,
    // although the stored record has neither ticket nor view. The fake clock stands still here,
    // which lets the stored time be compared for equality.
    EXPECT_EQ(ads.IsRemainTickVideo(Ads::kAdKeyGold), Tick::CanViewAds);
    EXPECT_EQ(record().tick, 3);
    EXPECT_EQ(record().lastUpdateTime, engine::clock().utcNow());

    // Spelled differently but equal: a test that changes nothing leaves the stored text alone.
    std::string respelled = *store.GetData(key);
    // A blank after the opening brace leaves the JSON's meaning alone but not its text. Writing
    // the record again would drop the blank, and after the extra minute a renewed time would show
    // as well.
    respelled.insert(1, " ");
    store.SetData(key, respelled);
    fakeClock().advance(60);
    EXPECT_EQ(ads.IsRemainTickVideo(Ads::kAdKeyGold), Tick::CanViewAds);
    EXPECT_EQ(*store.GetData(key), respelled);
}

TEST_F(AdMediationManagerTest, RenewalCountdownText) {
    const auto t0 = *engine::DateTime::fromCivil(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);
    struct Case {
        int coolMinutes;
        double secondsLater;
        const char* text;
    };
    // The time left is cut to whole seconds, not rounded: half a second into 30 minutes leaves
    // 1799.5 s, shown as 00:29:59. For 90 minutes and 61 s it is 5400 - 61 = 5339 s, or 01:28:59.
    // Past the end the text stays at zero and does not go negative, and 25 hours show as 01:00:00.
    const Case cases[] = {
        {30, 0, "00:30:00"},       {30, 0.5, "00:29:59"}, {30, 1799.5, "00:00:00"}, {30, 1800, "00:00:00"},
        {30, 4000, "00:00:00"},    {25 * 60, 0, "01:00:00"},  // whole days are not shown
        {90, 61, "01:28:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ads::RenewalCountdown(t0, c.coolMinutes, t0.addSeconds(c.secondsLater)), c.text)
            << c.coolMinutes << " min, " << c.secondsLater << " s";
    // With year one as the last update the cool-down ended long ago, so the text is zero.
    EXPECT_EQ(Ads::RenewalCountdown(engine::DateTime::minValue(engine::DateTimeKind::Utc), 30, t0), "00:00:00");
}

TEST_F(AdMediationManagerTest, LoadFailuresBackOffTwoFourEightUpToSixtyFourSeconds) {
    Ads& ads = start([](ScriptedAdBackend& b) {
        // Seven failures and then a success, one entry for each load. The scripted answers are
        // used up first; holdLoads acts on the loads after them.
        for (int i = 0; i < 7; ++i) b.loadScript[AdFormat::Rewarded].push_back(-1009);
        b.loadScript[AdFormat::Rewarded].push_back(std::nullopt);
        b.holdLoads = true;  // later loads wait
    });
    std::vector<double> waits;
    size_t loads = backend_->loadCount(AdFormat::Rewarded);
    ASSERT_EQ(loads, 1u);
    // Negative means that no failure is being timed. The first frame seen in LoadFail sets it, and
    // the next load clears it for the following round.
    double failedAt = -1;
    // The seven waits add up to 190 s of game time; 18000 frames are 300 s at 60 frames a second,
    // so a retry that never comes ends the loop instead of hanging it.
    for (int frame = 0; frame < 60 * 300 && waits.size() < 7; ++frame) {
        step();
        if (ads.rewardedAdState == State::LoadFail && failedAt < 0) failedAt = engine().time().time;
        if (backend_->loadCount(AdFormat::Rewarded) > loads) {
            loads = backend_->loadCount(AdFormat::Rewarded);
            waits.push_back(engine().time().time - failedAt);
            failedAt = -1;
        }
    }
    // The wait doubles with each failure until 64 s and then stays there, which is why the sixth
    // and seventh are equal. Times are read once a frame, hence the tolerance of two frames.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(waits.size(), expected.size());
    for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 2.0 / 60) << i;
    step(2);
    EXPECT_EQ(ads.rewardedAdState, State::Loaded);
    EXPECT_EQ(ads.rewardedRetryAttempt, 0);
    EXPECT_TRUE(ads.IsAvailable_Video());
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "Rewarded ad failed to load with error code: -1009"));

    // After a success a new series starts again at 2 s.
    ads.ShowRewardedAd({}, Ads::kAdKeyCharacter, "none");
    step(2);  // shown and closed: reload at once (held)
    ASSERT_TRUE(backend_->finishLoad(sdk(), AdFormat::Rewarded, -1));
    step();
    EXPECT_EQ(ads.rewardedRetryAttempt, 1);
    loads = backend_->loadCount(AdFormat::Rewarded);
    // The two advances lie on either side of the 2 s wait: nothing may be loaded after 1.9 s, and
    // one load must have been made by 2.1 s.
    advance(1.9);
    EXPECT_EQ(backend_->loadCount(AdFormat::Rewarded), loads);
    advance(0.2);
    EXPECT_EQ(backend_->loadCount(AdFormat::Rewarded), loads + 1);
}

TEST_F(AdMediationManagerTest, TheRewardRunsOneFrameAfterTheSdkReportsItAndOnlyOnce) {
    Ads& ads = start({}, /*withAnalytics=*/true);
    step();
    ASSERT_TRUE(ads.IsAvailable_Video());
    int granted = 0;
    // Hold keeps the ad on screen until finishShow(), so the test decides in which frame the
    // reward is reported.
    backend_->defaultShow = ScriptedAdBackend::ShowOutcome::Hold;
    ads.ShowRewardedAd([&] { ++granted; }, Ads::kAdKeyGold, "none");
    EXPECT_EQ(ads.rewardedAdState, State::Showing);
    step();
    ASSERT_TRUE(backend_->finishShow(sdk(), /*rewarded=*/true));
    sdk().post({engine::AdEventKind::RewardReceived, AdFormat::Rewarded, ads.RewardedAdUnitId, 0});  // a repeat
    step();  // the SDK's events arrive in this frame
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "Rewarded ad received reward"));
    // The report has been handled in this frame, as the log shows, but the action waits for the
    // next one.
    EXPECT_EQ(granted, 0);
    step();
    EXPECT_EQ(granted, 1);
    step(30);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(ads.AfterAdsAction);
    EXPECT_EQ(ads.rewardedAdState, State::Loaded);  // closed, loaded again

    // Each event has its own connection: they may arrive in any order.
    ASSERT_TRUE(runUntilReal(
        [&] { return events("ads_rewarded_complete").size() == 2 && events("ads_rewarded_start").size() == 1; }));
    // The repeated report sends a second ads_rewarded_complete, so two are expected although the
    // action ran once; the start event is sent once, when the ad is shown.
    auto starts = events("ads_rewarded_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].at("event_params"), (nlohmann::json{{"location", Ads::kAdKeyGold}}));
    EXPECT_EQ(events("ads_rewarded_complete")[0].at("event_params"), (nlohmann::json{{"location", Ads::kAdKeyGold}}));
}

TEST_F(AdMediationManagerTest, AnAdClosedWithoutARewardOrFailingToShowGrantsNothing) {
    Ads& ads = start([](ScriptedAdBackend& b) {
        b.showScript = {ScriptedAdBackend::ShowOutcome::HideWithoutReward, ScriptedAdBackend::ShowOutcome::DisplayFail};
    });
    step();
    int granted = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ads.IsAvailable_Video()) << i;
        const size_t loads = backend_->loadCount(AdFormat::Rewarded);
        ads.ShowRewardedAd([&] { ++granted; }, Ads::kAdKeyGold, "none");
        // Five frames cover the close or the failed display, the new load and its arrival, so the
        // next round finds an ad available again.
        step(5);
        EXPECT_EQ(backend_->loadCount(AdFormat::Rewarded), loads + 1) << i;  // loaded again at once
    }
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "Rewarded ad dismissed"));
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "Rewarded ad failed to display with error code: -23"));
}

TEST_F(AdMediationManagerTest, ShowingWhileNoAdIsReadyStoresTheActionAndSendsNothing) {
    Ads& ads = start([](ScriptedAdBackend& b) { b.holdLoads = true; }, /*withAnalytics=*/true);
    // The session's events have to be sent and answered first; otherwise they would still be
    // counted by the tracked() check below.
    ASSERT_TRUE(waitForLogEvents(2));  // the session's own events
    ASSERT_TRUE(settle());
    int granted = 0;
    ads.ShowRewardedAd([&] { ++granted; }, Ads::kAdKeyCharacter, "none");
    EXPECT_EQ(ads.rewardedAdState, State::AdNotReady);
    EXPECT_TRUE(ads.AfterAdsAction);
    EXPECT_EQ(ads.current_adKey, Ads::kAdKeyCharacter);
    // Checked before any frame runs, so a request made by the call could not have ended unnoticed.
    EXPECT_EQ(engine::httpClient().tracked(), 0u);  // no event is on its way
    step(10);
    EXPECT_TRUE(backend_->shows.empty());
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(events("ads_rewarded_start").empty());
}

TEST_F(AdMediationManagerTest, InitStartsTheSdkWithTheSettingsAndLoadsBothFormats) {
    Ads& ads = start();
    EXPECT_EQ(backend_->initializeCalls, 1);
    EXPECT_EQ(ads.RewardedAdUnitId, engine().settings().getString("sdk.rewarded_ad_unit_id"));
    EXPECT_EQ(backend_->loadCount(AdFormat::Rewarded), 1u);
    EXPECT_EQ(backend_->loadCount(AdFormat::Interstitial), 1u);
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "AdmediationManager / Init()"));
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "AD SDK Initialized"));

    // An interstitial runs its action when it closes; without one ready, at once.
    step();
    backend_->holdLoads = true;  // the reload after the close stays pending
    int closed = 0;
    ads.ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 0);
    step();
    EXPECT_EQ(closed, 1);
    // No frame passes between this call and the check: without an interstitial ready the action
    // runs inside the call. A rewarded ad that is not ready only stores its action, since running
    // it would grant the reward for nothing.
    ads.ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace duvuzev
