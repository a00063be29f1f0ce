/*
 * Drives the ad SDK frame by frame and compares the rewarded events it delivers with the expected
 * sequence. Control runs from initializeSdk through loadAd to showAd, with a step between them,
 * because answers are queued and reach listeners only when a frame starts. The fixture's list of
 * event kinds is the shared record, filled once record() has subscribed. The last test swaps in
 * the desktop backend, where loading and showing take engine time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/DesktopAdBackend.h"
#include "platform/ads/ScriptedAdBackend.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class AdSdkTest : public testing::EngineTest {
protected:
    AdSdk& sdk() { return AdSdk::of(engine()); }
    // Every delivered rewarded event, by kind.
    void record() {
        sdk().rewardedEvents.add([this](const AdEvent& e) { seen.push_back(e.kind); });
    }
    std::vector<AdEventKind> seen;
};

TEST_F(AdSdkTest, AnswersArriveAtTheNextFrameStartNeverInsideTheCall) {
    record();
    int initialised = 0;
    sdk().initialized.add([&] { ++initialised; });
    sdk().initializeSdk();
    EXPECT_EQ(initialised, 0);
    step();
    EXPECT_EQ(initialised, 1);
    sdk().initializeSdk();  // once
    step();
    EXPECT_EQ(initialised, 1);

    sdk().loadAd(AdFormat::Rewarded, "u1");
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(sdk().isAdReady(AdFormat::Rewarded, "u1"));
    step();
    EXPECT_EQ(seen, (std::vector<AdEventKind>{AdEventKind::Loaded}));
    EXPECT_TRUE(sdk().isAdReady(AdFormat::Rewarded, "u1"));
    EXPECT_FALSE(sdk().isAdReady(AdFormat::Interstitial, "u1"));

    sdk().showAd(AdFormat::Rewarded, "u1");
    EXPECT_FALSE(sdk().isAdReady(AdFormat::Rewarded, "u1"));  // a shown ad is used up
    step();
    EXPECT_EQ(seen, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Displayed, AdEventKind::RewardReceived,
                                              AdEventKind::Hidden}));
    sdk().showAd(AdFormat::Rewarded, "u1");  // nothing ready
    step();
    EXPECT_EQ(seen.back(), AdEventKind::DisplayFailed);
}

TEST_F(AdSdkTest, LoadsBeforeTheSdkIsInitialisedFail) {
    record();
    sdk().loadAd(AdFormat::Rewarded, "u1");
    step();
    EXPECT_EQ(seen, (std::vector<AdEventKind>{AdEventKind::LoadFailed}));
}

TEST_F(AdSdkTest, TheDesktopAdCountsDownOnScreenThenRewardsAndCloses) {
    sdk().setBackend(std::make_unique<DesktopAdBackend>(engine()));
    record();
    sdk().initializeSdk();
    step();
    sdk().loadAd(AdFormat::Rewarded, "not-a-unit");
    sdk().loadAd(AdFormat::Rewarded, "0123456789abcdef");
    step();
    // Both loads were asked for in the same frame, but only the malformed unit has an answer yet;
    // the good one is still loading until kLoadSeconds have passed.
    EXPECT_EQ(seen, (std::vector<AdEventKind>{AdEventKind::LoadFailed}));
    advance(DesktopAdBackend::kLoadSeconds + 0.1);
    ASSERT_TRUE(sdk().isAdReady(AdFormat::Rewarded, "0123456789abcdef"));

    seen.clear();
    sdk().showAd(AdFormat::Rewarded, "0123456789abcdef");
    // Found without a step in between: the screen is built inside showAd, while the Displayed
    // event still waits for a frame.
    GameObject* screen = engine().find(DesktopAdBackend::kScreenName);
    ASSERT_NE(screen, nullptr);
    auto* text = screen->transform().child(0)->gameObject().getComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Rewarded ad - closes in 5 s");
    // After 2.5 of the 5 seconds, 2.5 remain and are shown rounded up as 3. The next 3.0 seconds
    // pass the end, which destroys the screen, so the text pointer must not be used after that.
    advance(2.5);
    EXPECT_EQ(text->text(), "Rewarded ad - closes in 3 s");
    EXPECT_EQ(seen, (std::vector<AdEventKind>{AdEventKind::Displayed}));
    advance(3.0);
    EXPECT_EQ(seen, (std::vector<AdEventKind>{AdEventKind::Displayed, AdEventKind::RewardReceived, AdEventKind::Hidden}));
    EXPECT_EQ(engine().find(DesktopAdBackend::kScreenName), nullptr);
}

}  // namespace
}  // namespace engine
