/*
 * Takes the result popup through its star count and checks the gold it pays, the stars it stores
 * for the next match and the way back to the menu. finishMatch() sets up the bar's row and the
 * totals of a match and shows the popup; a test then lets it count, skips it or presses its
 * buttons. Stars fill bars, each full bar adds a random bonus to earnedGold, and the rest of the
 * stars goes to the store. The gold itself is credited with the press of the main menu button.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/NumberFormat.h"
#include "online/protocol/NetworkLoadingUI.h"
#include "match/zone/BattleRoyaleZone.h"
#include "platform/fx/Tweens.h"
#include "ui/popups/GameFixture.h"
#include "ui/popups/PopUp_Result.h"

namespace duvuzev {
namespace {

using engine::UiActResult;

constexpr const char* kPopup = "PopUp_Result";
constexpr float kLow = 50.f, kHigh = 100.f;  // one full bar's bonus (no growth levels: no raise)

class ResultPopupTest : public testing::GameTest {
protected:
    // The end of a match with `stars` star points and `gold` gold, over `carry` stored stars
    // and a bar of `n` stars.
    PopUp_Result& finishMatch(int carry, int stars, int n, double gold = 37) {
        MSP_Game_Base& r = row(PopUp_Result::kRewardRow);
        r.Var_int_0 = n;
        r.Var_list_float_0 = std::vector<float>{kLow, kHigh};
        start();
        // Stars and gold are written after start(), so nothing done there can overwrite them, and
        // before the show, because the popup draws its bar and gold from them at once.
        store().SetStarPointCount(carry);
        hub().gamePlayState->starPointCount = stars;
        hub().gamePlayState->goldCount = gold;
        popups().Show(kPopup, true);
        PopUp_Result* p = popups().Get<PopUp_Result>(kPopup);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    bool countersIdle(PopUp_Result& p) {
        auto& t = engine::Tweens::of(engine());
        return !t.isPlaying(p.tweenerStarPointCounter) && !t.isPlaying(p.tweenerGoldCounter);
    }
    // counted() alone is not taken as the end: the texts are final once both counter tweens have
    // stopped as well.
    void countToTheEnd(PopUp_Result& p) { ASSERT_TRUE(runUntil([&] { return p.counted() && countersIdle(p); }, 1200)); }
    // A bar without a fill value reads as -1, outside the range of 0 to 1, so it cannot pass for
    // an empty bar.
    float bar() { return ui.fill(popupPath(kPopup, "Panel/Scrollbar_StarPoint")).value_or(-1.f); }
    std::string stars() { return text(popupPath(kPopup, "Panel/Text_StarPointCount")); }
    std::string goldText() { return text(popupPath(kPopup, "Panel/Text_GoldCount")); }
    bool buttonsShown() { return ui.active(popupPath(kPopup, "Panel/Buttons/Btn_MainMenu")); }
    bool skipHintShown() { return ui.active(popupPath(kPopup, "Panel/Text_Skip")); }
    // False if the press did not land or the popup stayed. It hides once the next match is
    // prepared, which takes many frames.
    bool returnToMenu() {
        if (!tap(popupPath(kPopup, "Panel/Buttons/Btn_MainMenu"))) return false;
        return runUntil([&] { return !popups().CheckIsView(kPopup); }, 1200);
    }
};

// The expected values follow from carry + stars, divided by n: the quotient is the number of
// bonuses, the remainder is stored and shown, and the remainder over n is the final bar. For 0, 23
// and 10 that is 2 bonuses, 3 stars and 0.3.
struct BarCase {
    int carry, stars, n;
    int bonuses;
    int stored;
    const char* starText;  // at the end of the counting
    float barAtEnd;
};

// GoogleTest finds this overload through the namespace of BarCase and uses it to describe a
// failing case in words instead of raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.carry << " carried, " << c.stars << " earned, bar " << c.n; }

class ResultBarsTest : public ResultPopupTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ResultBarsTest, StarsFillBarsThatPayBonusesAndTheRestIsCarriedOver) {
    const BarCase& c = GetParam();
    PopUp_Result& p = finishMatch(c.carry, c.stars, c.n);
    // Until the count starts the bar shows the carried-over stars.
    EXPECT_FLOAT_EQ(bar(), static_cast<float>(c.carry) / static_cast<float>(c.n));
    EXPECT_EQ(goldText(), "37");
    EXPECT_FALSE(buttonsShown());
    EXPECT_TRUE(skipHintShown());
    // Each bar's gold counter starts where the last one ended: the gold after each bonus.
    std::vector<double> goldSteps{37};
    ASSERT_TRUE(runUntil([&] {
        // The list starts with one entry, so the first paid bar (1 >= 1) adds the second. After
        // that 1 >= 2 fails and nothing is added until bar 2 is paid. This records each bonus
        // once, although the condition is tested again and again.
        if (p.paidBars() >= static_cast<int>(goldSteps.size())) goldSteps.push_back(p.earnedGold);
        return p.counted() && countersIdle(p);
    }, 1200));
    EXPECT_EQ(p.paidBars(), c.bonuses);
    EXPECT_EQ(store().GetStarPointCount(), c.stored);
    EXPECT_EQ(stars(), c.starText);
    EXPECT_NEAR(bar(), c.barAtEnd, 1e-5);
    EXPECT_TRUE(buttonsShown());
    EXPECT_FALSE(skipHintShown()) << "nothing is left to skip";
    // Stops the test on a wrong size, since the code below indexes the list up to entry 2.
    ASSERT_EQ(goldSteps.size(), static_cast<size_t>(c.bonuses + 1));
    for (size_t k = 1; k < goldSteps.size(); ++k) {
        EXPECT_GE(goldSteps[k] - goldSteps[k - 1], kLow);
        EXPECT_LE(goldSteps[k] - goldSteps[k - 1], kHigh);
    }
    if (c.bonuses == 2) {
        EXPECT_NE(goldSteps[1] - goldSteps[0], goldSteps[2] - goldSteps[1]) << "one draw per bar";
    }
    // The last gold counter ends at the whole part of the gold.
    EXPECT_EQ(goldText(), numfmt::format(std::floor(p.earnedGold), "N0"));
}

INSTANTIATE_TEST_SUITE_P(CarryStarsAndBarSize, ResultBarsTest,
                         ::testing::Values(BarCase{0, 0, 10, 0, 0, "0", 0.f},    // no stars: the count runs down to 0
                                           BarCase{0, 10, 10, 1, 0, "0", 0.f},   // exactly one bar
                                           BarCase{0, 23, 10, 2, 3, "3", 0.3f},  // two bars and 3 over
                                           BarCase{4, 3, 10, 0, 7, "7", 0.7f}),  // 4 carried, 3 earned
                         [](const ::testing::TestParamInfo<BarCase>& info) {
                             // GoogleTest takes no blanks or signs in a test name, so the numbers
                             // are joined by words, as in Carry0Stars23Of10. Two cases with the
                             // same three numbers would clash.
                             const BarCase& c = info.param;
                             return "Carry" + std::to_string(c.carry) + "Stars" + std::to_string(c.stars) + "Of" +
                                    std::to_string(c.n);
                         });

TEST_F(ResultPopupTest, ASkipDuringTheSecondOfThreeBarsPaysAllThreeAtOnce) {
    PopUp_Result& p = finishMatch(0, 30, 10);
    // Waiting for the first payment puts the skip inside the second bar, with one bonus paid and
    // two still open.
    ASSERT_TRUE(runUntil([&] { return p.paidBars() == 1; }, 600));
    ASSERT_EQ(ui.click(popupPath(kPopup, "Btn_Skip")), UiActResult::Done);
    EXPECT_EQ(p.paidBars(), 3);
    EXPECT_TRUE(p.counted());
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(stars(), "0");
    EXPECT_FLOAT_EQ(bar(), 0.f);
    EXPECT_EQ(store().GetStarPointCount(), 0);
    // Three bonuses of 50 to 100 add between 150 and 300 to the 37 gold of the match.
    EXPECT_GE(p.earnedGold - 37, 3 * kLow);
    EXPECT_LE(p.earnedGold - 37, 3 * kHigh);
    // A skip writes the rounded gold, whereas a count that runs to its end stops at the whole
    // part: 188.6 reads 189 here and 188 there.
    EXPECT_EQ(goldText(), numfmt::format(std::round(p.earnedGold), "N0"));
    // Nothing counts on after the skip.
    const double gold = p.earnedGold;
    advance(5);
    EXPECT_EQ(p.paidBars(), 3);
    EXPECT_EQ(p.earnedGold, gold);
}

TEST_F(ResultPopupTest, ASkipAfterTheEndChangesNothing) {
    PopUp_Result& p = finishMatch(0, 14, 10);
    countToTheEnd(p);
    const double gold = p.earnedGold;
    // 14 stars filled one bar of 10 and left 4. The 99 replaces that stored 4, so it survives only
    // if the skip does not store again, while the text keeps showing 4.
    store().SetStarPointCount(99);  // a second store would show here
    ASSERT_EQ(ui.click(popupPath(kPopup, "Btn_Skip")), UiActResult::Done);
    EXPECT_EQ(p.earnedGold, gold);
    EXPECT_EQ(p.paidBars(), 1);
    EXPECT_EQ(store().GetStarPointCount(), 99);
    EXPECT_EQ(stars(), "4");
}

TEST_F(ResultPopupTest, TheAdDoublesTheCreditedGoldOnce) {
    PopUp_Result& p = finishMatch(0, 10, 10, 1000);
    countToTheEnd(p);
    // Taken before the ad, so the checks below do not depend on what the popup does with its own
    // field afterwards.
    const double earned = p.earnedGold;
    const double before = store().GetGold();
    // The second press finds isSeeAd already set; doubling again would make the text four times
    // the earned gold.
    for (int press = 0; press < 2; ++press) {
        ASSERT_EQ(ui.click(popupPath(kPopup, "Panel/Buttons/Btn_AdGetDoubleGold")), UiActResult::Done);
        step(3);
        EXPECT_TRUE(p.isSeeAd);
        EXPECT_EQ(goldText(), numfmt::format(std::round(earned * 2), "N0"));
    }
    ASSERT_TRUE(returnToMenu());
    EXPECT_DOUBLE_EQ(store().GetGold() - before, earned * 2);
}

TEST_F(ResultPopupTest, TheMainMenuButtonActsOnceAndNeverLosesTheCounting) {
    // 5 carried and 26 earned make 31 stars: three bars of 10 and 1 left over.
    PopUp_Result& p = finishMatch(5, 26, 10, 12.5);
    // A press while the bars still count (the button is not shown yet) pays them first.
    p.Click_MainMenu();
    // Follows in the same frame, while the return begun by the first press is still under way, so
    // it must not credit the gold again.
    p.Click_MainMenu();
    EXPECT_EQ(p.paidBars(), 3);
    EXPECT_EQ(store().GetStarPointCount(), 1);
    const double credited = p.earnedGold;
    EXPECT_DOUBLE_EQ(store().GetGold(), credited);
    EXPECT_TRUE(core->networkLoadingUI->NowFullLoading);
    ASSERT_TRUE(runUntil([&] { return !popups().CheckIsView(kPopup); }, 1200));
    EXPECT_DOUBLE_EQ(store().GetGold(), credited);  // credited once
    EXPECT_TRUE(prepared());
    EXPECT_FALSE(core->networkLoadingUI->gameObject().activeSelf());
}

TEST_F(ResultPopupTest, AFailedPreparationLiftsTheOverlayAndTheButtonWorksAgain) {
    PopUp_Result& p = finishMatch(0, 3, 10, 50);
    countToTheEnd(p);
    // This second reference lets the test put the same zone back after the hub has lost it.
    engine::Ref<Zone> zone = hub().battleRoyaleZone->zone;
    hub().battleRoyaleZone->zone.reset();  // the zone cannot be set up
    ASSERT_TRUE(tap(popupPath(kPopup, "Panel/Buttons/Btn_MainMenu")));
    // The popup stays open after a failure, so the end of the attempt is seen by returning() and
    // not by the popup hiding.
    ASSERT_TRUE(runUntil([&] { return !p.returning(); }, 1200));
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "PopUp_Result / Click_MainMenu"));
    EXPECT_FALSE(core->networkLoadingUI->gameObject().activeSelf());
    EXPECT_TRUE(popups().CheckIsView(kPopup));
    // 3 stars do not fill a bar of 10, so no bonus is added. The 50 is credited even though the
    // preparation failed, and the retry below must leave it at that.
    EXPECT_DOUBLE_EQ(store().GetGold(), 50);

    hub().battleRoyaleZone->zone = zone;
    ASSERT_TRUE(returnToMenu());
    EXPECT_TRUE(prepared());
    EXPECT_DOUBLE_EQ(store().GetGold(), 50);  // not credited a second time
}

TEST_F(ResultPopupTest, GoldBeyondSinglePrecisionIsCreditedExactly) {
    const double gold = 16777217.0;  // 2^24 + 1: a float would make it 16,777,216
    PopUp_Result& p = finishMatch(0, 0, 10, gold);
    countToTheEnd(p);
    ASSERT_TRUE(returnToMenu());
    // Compared exactly, because the error looked for is a single gold. With no stars there is no
    // random bonus in the amount.
    EXPECT_EQ(store().GetGold(), gold);
}

// Invalid rows of the bar: nothing divides by a bar size of 0, no star is lost, no bonus paid.
class ResultInvalidRowTest : public ResultPopupTest {
protected:
    void check(int n, std::vector<float> bounds, int bars, int stored) {
        MSP_Game_Base& r = row(PopUp_Result::kRewardRow);
        r.Var_int_0 = n;
        r.Var_list_float_0 = std::move(bounds);
        start();
        hub().gamePlayState->starPointCount = 17;
        hub().gamePlayState->goldCount = 5;
        popups().Show(kPopup, true);
        PopUp_Result& p = *popups().Get<PopUp_Result>(kPopup);
        countToTheEnd(p);
        // A bar that fills is counted here even if its bonus could not be drawn, which is why one
        // bar can go with unchanged gold.
        EXPECT_EQ(p.paidBars(), bars);
        EXPECT_EQ(p.earnedGold, 5);
        EXPECT_EQ(store().GetStarPointCount(), stored);
        EXPECT_TRUE(buttonsShown());
        // The bad row also has to be reported as a fault of the popup, not just survived.
        EXPECT_TRUE(logged(engine::LogChannel::Fault, "PopUp_Result / "));
        ASSERT_TRUE(returnToMenu());
        EXPECT_EQ(store().GetGold(), 5);
    }
};

TEST_F(ResultInvalidRowTest, NoBarSizeCarriesEveryStar) { check(0, {50.f, 100.f}, 0, 17); }
// 17 stars fill one bar of 10 and leave 7, but a single bound gives no pair to draw a bonus
// between, so the gold stays at 5.
TEST_F(ResultInvalidRowTest, OneBoundFillsTheBarButPaysNothing) { check(10, {50.f}, 1, 7); }

TEST_F(ResultPopupTest, TheOverlayCoversTheScreenAndTakesEveryPress) {
    finishMatch(0, 0, 10);
    NetworkLoadingUI& overlay = *core->networkLoadingUI;
    overlay.Show_FullLoading();
    EXPECT_EQ(ui.click(popupPath(kPopup, "Btn_Skip")), UiActResult::Blocked);
    overlay.Hide();
    overlay.Show_SemiLoading();
    EXPECT_EQ(ui.click(popupPath(kPopup, "Btn_Skip")), UiActResult::Blocked);
    overlay.Hide();
    // The same press lands once the overlay is hidden, which proves that the overlay caused both
    // Blocked results and not the button.
    EXPECT_EQ(ui.click(popupPath(kPopup, "Btn_Skip")), UiActResult::Done);
}

}  // namespace
}  // namespace duvuzev
