/*
 * Checks the layout arithmetic on plain values, with no engine, scene or frames. Rectangles are
 * placed in a parent from anchors, pivot, position and size delta, then mapped through scaled
 * parents. The other tests cover the canvas scale factor, the anchors that fit a safe area, and
 * hit testing. Several tests run a table of cases, and their inputs include zero sizes, NaN and
 * out-of-range values, for which the functions must still give a defined result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/CanvasScaling.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SafeAreaFit.h"

using namespace engine;

namespace {

// Compares within a thousandth of a unit, since anchor fractions such as 0.1 are not exact in
// float. The text in what names the failing table row.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// Takes the five parts in a fixed order, minimum anchor, maximum anchor, pivot, position and size,
// so that a case fits on one table row.
RectAnchoring layout(Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    RectAnchoring s;
    s.anchorMin = aMin;
    s.anchorMax = aMax;
    s.pivot = pivot;
    s.anchoredPosition = pos;
    s.sizeDelta = size;
    return s;
}

}  // namespace

TEST(RectLayout, PlacesRectanglesInParent) {
    // The parent does not start at the origin, so a result that leaves out its position fails. For
    // the first case the anchor point is 100 + 200, 50 + 100 = 300, 150, and taking off half of
    // 100 x 40 gives 250, 130.
    const Rect parent{100, 50, 400, 200};
    struct Case {
        const char* what;
        RectAnchoring s;
        Rect want;
    };
    const Case cases[] = {
        {"centred point anchor", layout({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 40}), {250, 130, 100, 40}},
        {"moved by anchored position", layout({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 40}), {260, 110, 100, 40}},
        {"lower-left pivot at lower-left anchor", layout({0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 20}), {105, 55, 30, 20}},
        {"upper-right pivot at upper-right anchor", layout({1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 20}), {470, 230, 30, 20}},
        {"stretched with zero delta fills", layout({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}), parent},
        {"stretched with a 10 margin", layout({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}), {110, 60, 380, 180}},
        {"horizontal band at the top", layout({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}), {100, 220, 400, 30}},
        {"negative size stays as given", layout({0, 0}, {0, 0}, {0, 0}, {0, 0}, {-10, 10}), {100, 50, -10, 10}},
    };
    for (const auto& c : cases) expectRect(rectInParent(parent, c.s), c.want, c.what);
}

TEST(RectLayout, OffsetsMoveOneCornerAndKeepTheOther) {
    // The pivot is off centre on both axes, so moving one corner has to change size and position
    // together. Moving the left edge by 4 takes 4 off the width and shifts the position by 4 * (1
    // - 0.25) = 3, which leaves the right edge in place.
    RectAnchoring s = layout({.2f, .3f}, {.6f, .9f}, {.25f, .75f}, {7, -3}, {11, 13});
    const Rect parent{0, 0, 200, 100};
    const Rect before = rectInParent(parent, s);

    s.setOffsetMin(s.offsetMin() + Vec2(4, 6));
    Rect after = rectInParent(parent, s);
    EXPECT_NEAR(after.x, before.x + 4, 1e-3f);
    EXPECT_NEAR(after.y, before.y + 6, 1e-3f);
    EXPECT_NEAR(rectMax(after).x, rectMax(before).x, 1e-3f);
    EXPECT_NEAR(rectMax(after).y, rectMax(before).y, 1e-3f);

    s.setOffsetMax(s.offsetMax() - Vec2(2, 1));
    Rect last = rectInParent(parent, s);
    EXPECT_NEAR(last.x, after.x, 1e-3f);
    EXPECT_NEAR(rectMax(last).x, rectMax(after).x - 2, 1e-3f);
    EXPECT_NEAR(rectMax(last).y, rectMax(after).y - 1, 1e-3f);

    // Offsets read back what was set, whatever the pivot.
    s.setOffsetMin({-5, 8});
    s.setOffsetMax({9, -4});
    EXPECT_NEAR(s.offsetMin().x, -5, 1e-4f);
    EXPECT_NEAR(s.offsetMin().y, 8, 1e-4f);
    EXPECT_NEAR(s.offsetMax().x, 9, 1e-4f);
    EXPECT_NEAR(s.offsetMax().y, -4, 1e-4f);
}

TEST(RectLayout, StretchToFillCoversTheParentFromAnyStart) {
    RectAnchoring s = layout({.1f, .7f}, {.2f, .8f}, {0, 1}, {300, -40}, {55, 66});
    // A zero size delta means the size comes from the anchors alone, so none of the odd starting
    // values may survive in the result.
    s.stretchToFill();
    expectRect(rectInParent({10, 20, 640, 360}, s), {10, 20, 640, 360}, "filled");
    EXPECT_EQ(s.sizeDelta, Vec2(0.f));
}

TEST(RectLayout, MappingsComposeThroughScaledParents) {
    // A canvas of 800x600 canvas units; a panel scaled by 2 around its centre; a child that
    // fills the panel's left half.
    const Rect canvas{0, 0, 800, 600};
    // The panel's pivot lies at 400, 300. Its 100 x 50 doubled around that point covers 300..500
    // across and 250..350 up.
    RectAnchoring panel = layout({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50});
    RectMapping panelToCanvas = childMapping(pivotInParent(canvas, panel), {2, 2});
    // Local rectangles are measured from the element's own pivot, so this one is -50, -25, 100,
    // 50. The mapping then scales it and moves it to the pivot's place in the canvas.
    Rect panelLocal = localRect(panel, {canvas.width, canvas.height});
    expectRect(panelToCanvas.apply(panelLocal), {300, 250, 200, 100}, "scaled panel");

    RectAnchoring half = layout({0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    RectMapping halfToPanel = childMapping(pivotInParent(panelLocal, half), {1, 1});
    Rect halfLocal = localRect(half, {panelLocal.width, panelLocal.height});
    // compose() applies its argument first, child to panel and then panel to canvas. The left half
    // is 50 x 50 in panel units, and the panel's scale makes it 100 x 100.
    expectRect(panelToCanvas.compose(halfToPanel).apply(halfLocal), {300, 250, 100, 100}, "child of scaled panel");

    // A mirrored element still yields a rectangle with a positive size.
    RectMapping mirror{{0, 0}, {-1, 1}};
    // The span 10..30 turns into -10..-30, so the corners swap and x becomes the smaller one, -30.
    expectRect(mirror.apply(Rect{10, 0, 20, 5}), {-30, 0, 20, 5}, "mirrored");
}

TEST(CanvasScaling, FactorFollowsWidthHeightOrBlend) {
    CanvasScalerSettings s;
    s.mode = CanvasScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1024, 600};
    struct Case {
        Vec2 screen;
        float match;
        float want;
    };
    // The blend is the width ratio to the power 1 - match times the height ratio to the power
    // match: 2^0.5 * 4^0.5 = 2.83, not the mean of 3. In the last row an unclamped -3 would give
    // 0.5^4 * 2^-3 = 1/128 instead of 0.5.
    const Case cases[] = {
        {{2048, 600}, 0.f, 2.f},
        {{2048, 600}, 1.f, 1.f},
        {{2048, 1200}, .5f, 2.f},
        {{2048, 2400}, .5f, std::sqrt(8.f)},        // geometric blend of 2 and 4
        {{1920, 1080}, .25f, std::pow(1920.f / 1024.f, .75f) * std::pow(1.8f, .25f)},
        {{1024, 600}, 7.f, 1.f},                    // match clamped to 1
        {{512, 1200}, -3.f, .5f},                   // match clamped to 0
    };
    for (const auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvasScaleFactor(s, c.screen), c.want, 1e-4f) << c.screen.x << "x" << c.screen.y << " m" << c.match;
    }
    s.matchWidthOrHeight = 0.25f;
    // The canvas size is the screen divided by the factor, so multiplying back must return the
    // screen width.
    Vec2 canvas = canvasSizeFor({1920, 1080}, canvasScaleFactor(s, {1920, 1080}));
    EXPECT_NEAR(canvas.x * canvasScaleFactor(s, {1920, 1080}), 1920.f, 1e-2f);
}

TEST(CanvasScaling, DegenerateInputsGiveOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CanvasScalerSettings s;
    s.mode = CanvasScaleMode::ScaleWithScreenSize;
    // A screen or reference side that is zero or negative gives no usable ratio, so the factor
    // falls back to 1.
    EXPECT_EQ(canvasScaleFactor(s, {0, 600}), 1.f);
    EXPECT_EQ(canvasScaleFactor(s, {800, -1}), 1.f);
    s.referenceResolution = {0, 600};
    EXPECT_EQ(canvasScaleFactor(s, {800, 600}), 1.f);
    s.referenceResolution = {800, 600};
    s.matchWidthOrHeight = nan;
    // The width ratio is 1600 / 800 = 2 and the height ratio is 1, so the 2 shows which one was
    // taken.
    EXPECT_EQ(canvasScaleFactor(s, {1600, 600}), 2.f);  // NaN match counts as width
    CanvasScalerSettings constant;
    constant.scaleFactor = 0.f;
    EXPECT_EQ(canvasScaleFactor(constant, {800, 600}), 1.f);
    constant.scaleFactor = 1.5f;
    EXPECT_EQ(canvasScaleFactor(constant, {800, 600}), 1.5f);
    // A zero factor cannot be divided by, so the screen size itself comes back.
    EXPECT_EQ(canvasSizeFor({800, 600}, 0.f), Vec2(800, 600));
}

TEST(SafeAreaFit, AnchorsCoverTheSafePartOfTheScreen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vec2 screen;
        Rect safe;
        AnchorRange want;
    };
    // Anchors are fractions of the screen: for the notch, 100 / 2000 = 0.05 and (100 + 1800) /
    // 2000 = 0.95. Parts beyond the screen are cut off. An area that misses the screen or holds
    // NaN yields the full range, so the interface never collapses to nothing.
    const Case cases[] = {
        {"whole screen", {1920, 1080}, {0, 0, 1920, 1080}, {{0, 0}, {1, 1}}},
        {"notch left, bar below", {2000, 1000}, {100, 50, 1800, 950}, {{.05f, .05f}, {.95f, 1}}},
        {"sticks out of the screen", {1000, 500}, {-100, 0, 1200, 600}, {{0, 0}, {1, 1}}},
        {"negative size is turned around", {1000, 500}, {500, 500, -500, -250}, {{0, .5f}, {.5f, 1}}},
        {"off the screen", {1000, 500}, {2000, 0, 100, 100}, {{0, 0}, {1, 1}}},
        {"no screen", {0, 0}, {0, 0, 10, 10}, {{0, 0}, {1, 1}}},
        {"NaN safe area", {1000, 500}, {nan, 0, 10, 10}, {{0, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        AnchorRange got = safeAreaAnchors(c.screen, c.safe);
        EXPECT_NEAR(got.min.x, c.want.min.x, 1e-5f) << c.what;
        EXPECT_NEAR(got.min.y, c.want.min.y, 1e-5f) << c.what;
        EXPECT_NEAR(got.max.x, c.want.max.x, 1e-5f) << c.what;
        EXPECT_NEAR(got.max.y, c.want.max.y, 1e-5f) << c.what;
    }
}

TEST(HitTest, TopMostContainingRectangleWins) {
    // Order is depth: a later rectangle lies above an earlier one, and topHit() returns the index
    // of the last one that contains the point.
    const Rect rects[] = {
        {0, 0, 100, 100},   // background
        {10, 10, 20, 20},   // button
        {0, 0, 0, 50},      // no width: never hit
        {15, 15, 50, 50},   // overlay above the button's upper half
    };
    EXPECT_EQ(topHit(rects, {12, 12}), 1u);
    EXPECT_EQ(topHit(rects, {20, 20}), 3u);
    // This point also lies on the left edge of the rectangle without width. Since edges count as
    // inside, that one has to be ruled out by its size.
    EXPECT_EQ(topHit(rects, {0, 10}), 0u);    // edges count as inside
    EXPECT_EQ(topHit(rects, {100, 100}), 0u);
    EXPECT_EQ(topHit(rects, {101, 50}), std::nullopt);
    EXPECT_EQ(topHit(std::span<const Rect>{}, {1, 1}), std::nullopt);
    // A NaN size contains no point, not even the rectangle's own corner.
    EXPECT_FALSE(rectContains(Rect{0, 0, std::numeric_limits<float>::quiet_NaN(), 1}, {0, 0}));
}
