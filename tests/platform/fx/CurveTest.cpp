/*
 * Checks keyframe curves and named easing functions by sampling them at chosen times and comparing
 * with values worked out by hand. Curve keys are written as time, value, arriving slope, leaving
 * slope, and are kept sorted by time. Eases map 0..1 to a progress that starts at 0 and ends at 1,
 * though some leave that range on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/fx/Curve.h"
#include "platform/fx/Ease.h"

namespace engine {
namespace {

TEST(Curve, EvaluatesAndClamps) {
    const float inf = std::numeric_limits<float>::infinity();
    // 0 -> 1 over [0, 1] leaving with slope 2 and arriving flat.
    const Curve hermite({{0.f, 0.f, 0.f, 2.f}, {1.f, 1.f, 0.f, 0.f}});
    // Keys given out of order, and a step span after t = 1.
    const Curve stepped({{2.f, 5.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, inf}});
    struct Case {
        const char* name;
        // Held by reference, so the curves must be declared before the table and outlive it.
        const Curve& curve;
        float t;
        float expected;
    };
    const Curve empty;
    const Curve single({{3.f, 7.f, 1.f, 1.f}});
    const Curve line = Curve::linear(0.f, 10.f, 2.f, 30.f);
    const Curve s = Curve::easeInOut(0.f, 0.f, 1.f, 1.f);
    // The S curve has flat ends, which gives 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625. NaN takes the first key's value, 10 on the line.
    const Case cases[] = {
        {"no keys", empty, 0.5f, 0.f},
        {"one key", single, -100.f, 7.f},
        {"line midpoint", line, 1.f, 20.f},
        {"before the first key", line, -5.f, 10.f},
        {"after the last key", line, 9.f, 30.f},
        {"not a number", line, NAN, 10.f},
        // h10(0.5) * 2 + h01(0.5) = 0.125 * 2 + 0.5
        {"tangents shape the span", hermite, 0.5f, 0.75f},
        {"S midpoint", s, 0.5f, 0.5f},
        {"S quarter", s, 0.25f, 0.15625f},
        {"sorted keys", stepped, 0.5f, 0.5f},
        {"step holds the left value", stepped, 1.9f, 1.f},
        {"step ends on the right key", stepped, 2.f, 5.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(Curve, AddKeyKeepsTimeOrder) {
    Curve c;
    c.addKey({1.f, 1.f});
    c.addKey({0.f, 0.f});
    c.addKey({1.f, 9.f});  // same time: goes after the earlier key
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_EQ(c.keys()[0].time, 0.f);
    EXPECT_EQ(c.keys()[2].value, 9.f);
    // With two keys at time 1, the one added last decides the value there.
    EXPECT_EQ(c.evaluate(1.f), 9.f);
}

TEST(Ease, EndPointsAreExactAndInputIsClamped) {
    // Walks the enum by number, so InOutBounce has to stay the last enumerator for a new ease to
    // be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        SCOPED_TRACE(toString(ease));
        // Exact comparison on purpose: a finished ease must land on its end value without a
        // rounding remainder.
        EXPECT_EQ(evaluateEase(ease, 0.f), 0.f);
        EXPECT_EQ(evaluateEase(ease, 1.f), 1.f);
        EXPECT_EQ(evaluateEase(ease, -3.f), 0.f);
        EXPECT_EQ(evaluateEase(ease, 3.f), 1.f);
        EXPECT_TRUE(std::isfinite(evaluateEase(ease, 0.37f)));
    }
}

TEST(Ease, MidpointsOfTheCommonCurves) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutSine at 1/3 is sin(30°) = 0.5. InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and its mirror at
    // 0.75 is 1 - 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutSine, 1.f / 3.f, 0.5f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.ease));
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0.f);    // pulls back first
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1.f);   // overshoots before settling
}

}  // namespace
}  // namespace engine
