/*
 * Covers the general helpers of GameUtils: rounding, costs, weighted picks, placeholder texts,
 * object trees, delayed actions and time conversion. Number and text helpers run as plain tests
 * without an engine, while those that touch objects, logs or timers use the engine fixture. The
 * time fixture installs its own fake clock as the current one, and the random helpers take seeded
 * sources, so results repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/GameUtils.h"
#include "app/Localization.h"
#include "app/StaticSet.h"
#include "platform/storage/Clock.h"
#include "support/EngineTest.h"

namespace duvuzev {
namespace {

TEST(GameUtilsNumbers, FloatRoundAndToStringHalvesToEven) {
    struct Case {
        float source;
        int digit;
        const char* text;
    };
    // The value is scaled by a power of ten, rounded to an integer with ties going to the even
    // neighbour, then scaled back: 0.125 becomes 12.5, then 12, then 0.12. The integer step
    // saturates at the 32-bit limits, so 3e9 prints 2147483647. A negative digit count prints like
    // zero digits.
    const Case cases[] = {
        {2.5f, 0, "2"},      {3.5f, 0, "4"},        {-2.5f, 0, "-2"},   {1234.4f, 0, "1234"},
        {0.125f, 2, "0.12"}, {1.25f, 1, "1.2"},     {0.4567f, 2, "0.46"}, {3.f, 2, "3.00"},
        {-1.25f, 1, "-1.2"}, {7.f, -1, "7"},        {3e9f, 0, "2147483647"}, {-3e9f, 0, "-2147483648"},
        {1e9f, 2, "21474840.00"},  // 1e11 saturates; the float shows 7 digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtils::FloatRoundAndToString(c.source, c.digit), c.text) << c.source << " / " << c.digit;
}

TEST(GameUtilsNumbers, FloatRound) {
    EXPECT_FLOAT_EQ(GameUtils::FloatRound(0.4567f, 2), 0.46f);
    EXPECT_FLOAT_EQ(GameUtils::FloatRound(2.5f, 0), 2.f);
    EXPECT_FLOAT_EQ(GameUtils::FloatRound(0.125f, 2), 0.12f);
    // NaN is turned into 0 here instead of being passed on to the caller.
    EXPECT_EQ(GameUtils::FloatRound(std::numeric_limits<float>::quiet_NaN(), 0), 0.f);
}

TEST(GameUtilsNumbers, CalculateNeedCost) {
    // The first argument over the third is x, and the result is x^2 / x^1 plus the second: x = 1
    // gives 1 + 5 = 6. The next line has x = 2, so 8 / 2 + 0 = 4.
    EXPECT_FLOAT_EQ(GameUtils::Calculate_NeedCost(10, 5, 10, 2, 1), 6.f);
    EXPECT_FLOAT_EQ(GameUtils::Calculate_NeedCost(20, 0, 10, 3, 1), 4.f);
    // x = 0 with two positive powers is 0 / 0.
    EXPECT_TRUE(std::isnan(GameUtils::Calculate_NeedCost(0, 1, 10, 2, 1)));
    // Fractional powers: (4^2.5 / 4^1.5) + 100 is exactly 104; (1.1^2.5 / 1.1^1.5) + 100 is 101.1.
    EXPECT_FLOAT_EQ(GameUtils::Calculate_NeedCost(40, 100, 10, 2.5f, 1.5f), 104.f);
    EXPECT_NEAR(GameUtils::Calculate_NeedCost(11, 100, 10, 2.5f, 1.5f), 101.1f, 1e-4f);
}

TEST(GameUtilsNumbers, WeightedIndexRule) {
    // The running sums are 1, 1 and 3. A zero weight does not raise the sum, so index 1 can never
    // be the first to exceed r.
    const std::vector<float> w{1.f, 0.f, 2.f};
    EXPECT_EQ(GameUtils::WeightedIndex(w, 0.f), 0);
    EXPECT_EQ(GameUtils::WeightedIndex(w, 0.999f), 0);
    EXPECT_EQ(GameUtils::WeightedIndex(w, 1.f), 2);  // the running sum must exceed r
    EXPECT_EQ(GameUtils::WeightedIndex(w, 3.f), 2);  // none exceeds the full sum: the last
    // An empty list has no last index to fall back on, so callers must expect -1.
    EXPECT_EQ(GameUtils::WeightedIndex(std::vector<float>{}, 0.f), -1);
    const std::vector<int> iw{2, 3};
    // The integer sums are 2 and 5: r of 0 or 1 gives index 0, and r from 2 to 4 gives index 1.
    EXPECT_EQ(GameUtils::WeightedIndex(iw, 1), 0);
    EXPECT_EQ(GameUtils::WeightedIndex(iw, 2), 1);
    EXPECT_EQ(GameUtils::WeightedIndex(iw, 4), 1);
}

TEST(GameUtilsNumbers, RandomChoicesFollowTheInjectedSource) {
    // Two sources with one seed must lead to the same picks, which shows that the helper draws
    // from the source it is given.
    engine::Random a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        int pick = GameUtils::RandomWeightedList(std::vector<int>{1, 5, 0, 2}, a);
        EXPECT_EQ(pick, GameUtils::RandomWeightedList(std::vector<int>{1, 5, 0, 2}, b));
        EXPECT_NE(pick, 2);  // a zero weight is never drawn
    }
    engine::Random r(3);
    int hits = 0;
    // The argument is a fraction despite the name: 0.25 means one chance in four.
    for (int i = 0; i < 1000; ++i) hits += GameUtils::RandomBoolFromPercent(0.25f, r) ? 1 : 0;
    // About 250 hits are expected with a standard deviation near 14, so the limits lie roughly
    // five deviations away on both sides.
    EXPECT_GT(hits, 180);
    EXPECT_LT(hits, 320);
    EXPECT_FALSE(GameUtils::RandomBoolFromPercent(0.f, r));
}

TEST(GameUtilsTexts, PlaceholdersAndSum) {
    // A placeholder may occur more than once, and one without a value in the list, here {[2]},
    // stays in the text.
    EXPECT_EQ(GameUtils::ReplacePlaceholders("Lv.{[0]} / {[1]} / {[0]} {[2]}", {"3", "x"}), "Lv.3 / x / 3 {[2]}");
    // Placeholders are replaced in list order, each on the text so far.
    EXPECT_EQ(GameUtils::ReplacePlaceholders("{[0]}-{[1]}", {"{[1]}", "b"}), "b-b");
    EXPECT_EQ(GameUtils::StringSum("ab", "cd"), "abcd");
    // The division truncates toward zero, so 119 s is 1 minute and -119 s is -1, not -2.
    EXPECT_EQ(GameUtils::SecToMin(119), 1);
    EXPECT_EQ(GameUtils::SecToMin(-119), -1);
}

class GameUtilsEngineTest : public engine::testing::EngineTest {};

TEST_F(GameUtilsEngineTest, LogWritesOnlyWhileTheSwitchIsOn) {
    GameUtils::Log("quiet debug");
    GameUtils::Error("quiet error");
    EXPECT_FALSE(logged(engine::LogChannel::Debug, "quiet"));
    EXPECT_FALSE(logged(engine::LogChannel::Error, "quiet"));
    StaticSet::IsLog = true;
    GameUtils::Log("loud debug");
    GameUtils::Error("loud error");
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "loud debug"));
    EXPECT_TRUE(logged(engine::LogChannel::Error, "loud error"));
}

TEST_F(GameUtilsEngineTest, LocFormatUsesTheCurrentLanguage) {
    Localization::of(engine()).setCurrentLanguage("Korean");
    EXPECT_EQ(GameUtils::LocFormat("Text_PopUp_Status_Status_Lv", "12"), "Lv.12");
    EXPECT_EQ(GameUtils::LocFormat("Text_PopUp_Status_Description_Status_0", std::vector<std::string>{"5%"}), "공격력 5%");
    // An unknown key serves as its own text and still goes through the placeholder step.
    EXPECT_EQ(GameUtils::LocFormat("Text_Unknown_{[0]}", "x"), "Text_Unknown_x");
    Localization::of(engine()).setCurrentLanguage("English");
    EXPECT_EQ(GameUtils::LocFormat("Text_PopUp_Status_Description_Status_0", "5%"), "Attack 5%");
}

TEST_F(GameUtilsEngineTest, DestroyChildsIsBoundedAndClears) {
    auto* root = engine().createObject("Root");
    for (int i = 0; i < 150; ++i) engine().createObject("C", root);
    GameUtils::DestroyChilds(root->transform());
    EXPECT_EQ(root->childCount(), 0);
    // The children leave the parent at once; the engine's object count is read only after a frame,
    // when the root alone remains.
    step();
    EXPECT_EQ(engine().objectCount(), 1u);
    StaticSet::IsLog = true;
    GameUtils::DestroyChilds(root->transform());  // empty: nothing, no line
    EXPECT_FALSE(logged(engine::LogChannel::Error, "DestroyChilds"));
}

TEST_F(GameUtilsEngineTest, FindNearestObjectIsStrictAndStable) {
    auto at = [&](float x) {
        auto* o = engine().createObject("O");
        o->transform().setPosition({x, 0, 0});
        return &o->transform();
    };
    engine::Transform* target = at(0);
    engine::Transform* ten = at(10);
    engine::Transform* twelve = at(12);
    // The object at 10 is exactly as far as the limit and the comparison is strict, so nothing
    // qualifies. The target, at distance 0 from itself, is skipped.
    EXPECT_EQ(GameUtils::FindNearestObject({ten, twelve, target}, target, 10.f), nullptr);
    engine::Transform* first = at(3);
    engine::Transform* second = at(-3);
    // Both candidates are 3 away; the earlier one in the list wins because a later one must be
    // strictly nearer.
    EXPECT_EQ(GameUtils::FindNearestObject({ten, first, second}, target, 10.f), first);
    EXPECT_EQ(GameUtils::FindNearestObject({target}, target, 10.f), nullptr);
}

TEST_F(GameUtilsEngineTest, RandomPositionStaysInTheHorizontalDisc) {
    engine::Random r(9);
    for (int i = 0; i < 200; ++i) {
        engine::Vec3 p = GameUtils::RandomPositionInCircle({5, 2, -1}, 4.f, r);
        EXPECT_FLOAT_EQ(p.y, 2.f);
        // The centre is at x = 5, z = -1, hence the offsets; the extra 0.0001 absorbs float
        // rounding at the rim.
        EXPECT_LE(std::hypot(p.x - 5, p.z + 1), 4.0001f);
    }
}

TEST_F(GameUtilsEngineTest, TreeHelpersReachInactiveChildren) {
    auto* root = engine().createObject("Root");
    auto* child = engine().createObject("Child", root);
    auto* grand = engine().createObject("Grand", child);
    // Made inactive before the walk, so reaching the grandchild proves that inactive branches are
    // not skipped.
    child->setActive(false);
    GameUtils::SetLayerRecursively(*root, 8);
    GameUtils::SetTagRecursively(*root, "Player");
    EXPECT_EQ(grand->layer(), 8);
    EXPECT_EQ(grand->tag(), "Player");
    root->transform().setLocalPosition({1, 2, 3});
    root->transform().setLocalScale({2, 2, 2});
    root->transform().setLocalEulerAngles({0, 90, 0});
    GameUtils::ResetTransform(root->transform());
    EXPECT_EQ(root->transform().localPosition(), engine::Vec3(0.f));
    EXPECT_EQ(root->transform().localScale(), engine::Vec3(1.f));
    // Measured as an angle with a tolerance, since rotations are subject to float rounding.
    EXPECT_NEAR(engine::angleBetween(root->transform().localRotation(), engine::identityQuat()), 0.f, 1e-3f);
}

TEST_F(GameUtilsEngineTest, RollOfATiltedTransform) {
    auto* o = engine().createObject("O");
    EXPECT_NEAR(GameUtils::GetRoll(o->transform()), 0.f, 1e-3f);
    o->transform().setLocalEulerAngles({0, 0, 30});
    // Only the size of the roll is pinned here, not its sign.
    EXPECT_NEAR(std::abs(GameUtils::GetRoll(o->transform())), 30.f, 1e-2f);
}

TEST_F(GameUtilsEngineTest, ActionAfterConditionRunsOnceOrNever) {
    int runs = 0;
    auto yes = GameUtils::Action_AfterCondition(true, [&] { ++runs; });
    // Ten frames rather than one, to show that the action does not repeat on later frames.
    step(10);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(yes.active());
    int never = 0;
    auto no = GameUtils::Action_AfterCondition(false, [&] { ++never; });
    // The condition stays false, so the wait cannot end by itself and remains active until it is
    // disposed.
    step(10);
    EXPECT_EQ(never, 0);
    EXPECT_TRUE(no.active());
    no.dispose();
    // One more frame runs after the dispose before the timer list is expected to be empty.
    step();
    EXPECT_EQ(engine().timers().count(), 0u);
}

}  // namespace
}  // namespace duvuzev

namespace duvuzev {
namespace {

class GameUtilsTimeTest : public engine::testing::EngineTest {
protected:
    GameUtilsTimeTest() { engine::setCurrentClock(&clock); }
    // The destructor body runs before members are destroyed, so the global pointer is cleared
    // while the clock still exists.
    ~GameUtilsTimeTest() override { engine::setCurrentClock(nullptr); }
    // 10:30 UTC with an offset of 9 h is 19:30 local time.
    engine::FakeClock clock{*engine::DateTime::fromCivil(2024, 3, 1, 10, 30, 0, engine::DateTimeKind::Utc), 9 * 60};
};

TEST_F(GameUtilsTimeTest, LocalTimeAndCounts) {
    engine::DateTime local = GameUtils::GetGameTime();
    EXPECT_EQ(local.kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(local.civil().hour, 19);
    // The "server" counts come from the device's local time, offset included; 10,000 ticks make a
    // millisecond.
    EXPECT_EQ(GameUtils::GetServerTimeMs(), local.ticks() / 10000);
    EXPECT_EQ(GameUtils::GetServerTimeMin(), local.ticks() / engine::DateTime::kTicksPerMinute);
}

TEST_F(GameUtilsTimeTest, UnixTimestamps) {
    EXPECT_EQ(GameUtils::ConvertFromUnixTimestamp(0).civil(), (engine::CivilTime{1970, 1, 1, 0, 0, 0, 0}));
    // The input is in milliseconds and is rounded to whole ones: 86400000.4 is exactly one day,
    // and 1500.6 becomes 1501, leaving 501 ms or 5,010,000 ticks past the second.
    engine::CivilTime t = GameUtils::ConvertFromUnixTimestamp(86400000.4).civil();
    EXPECT_EQ(t.day, 2);
    EXPECT_EQ(t.subTicks, 0);
    EXPECT_EQ(GameUtils::ConvertFromUnixTimestamp(1500.6).civil().subTicks, 5010000);
}

TEST_F(GameUtilsTimeTest, CompareTimes) {
    engine::DateTime now = GameUtils::GetGameTime();
    auto dh = GameUtils::GetCompareTime(now.addHours(2 * 24 + 5).addMinutes(10));
    // This form gives days and hours, so the extra 10 minutes are dropped.
    EXPECT_EQ(dh, (std::array<int32_t, 2>{2, 5}));
    auto hm = GameUtils::GetCompareTimeMinutes(now.addHours(30).addMinutes(7));
    // This form gives hours and minutes, and the hours are not folded into days: 30 stays 30.
    EXPECT_EQ(hm, (std::array<int32_t, 2>{30, 7}));
    // A UTC value is measured against UTC now.
    auto utc = GameUtils::GetCompareTimeMinutes(clock.utcNow().addMinutes(45));
    // Measured against local time instead, the result would be off by the 9 h offset.
    EXPECT_EQ(utc, (std::array<int32_t, 2>{0, 45}));
}

TEST(GameUtilsTimeLine, HoursOfTheDay) {
    EXPECT_EQ(GameUtils::ConvertTimeLine(9, 12), "09:00 - 12:00");
    // Hour 24 wraps to 00:00.
    EXPECT_EQ(GameUtils::ConvertTimeLine(21, 24), "21:00 - 00:00");
}

}  // namespace
}  // namespace duvuzev
