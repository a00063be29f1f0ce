#include <gtest/gtest.h>

#include <vector>

#include "platform/window/EdgeMarkerLayout.h"

// The off-screen markers: on the safe area's edge, off the controls, apart from each other.
namespace engine::testing {
namespace {

constexpr Rect kArea{40.f, 0.f, 1200.f, 720.f};  // a notch's inset at each side
constexpr float kInset = 28.f;
constexpr float kSpacing = 36.f;

bool inside(Vec2 p, Rect r) { return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height; }

std::vector<EdgeMarker> markersToward(const std::vector<Vec2>& directions) {
    std::vector<EdgeMarker> out;
    for (Vec2 d : directions) out.push_back({{0.f, 0.f}, d, {1.f, 0.f, 0.f, 1.f}});
    return out;
}

TEST(EdgeMarkerLayoutTest, MarkersStandOnTheSafeEdgeOffTheControlsAndApart) {
    // Twenty characters off the right side, nearly all in one direction, and the controls
    // along that side: a fire button at the lower right, a pause button at the upper right.
    std::vector<Vec2> dirs;
    for (int i = 0; i < 20; ++i) dirs.push_back({1.f, -0.3f + 0.01f * static_cast<float>(i)});
    dirs.push_back({-1.f, 0.f});  // one off the left side, alone
    std::vector<EdgeMarker> markers = markersToward(dirs);
    const std::vector<Rect> controls = {{1060.f, 60.f, 170.f, 150.f}, {1200.f, 640.f, 52.f, 52.f}, {1040.f, 250.f, 40.f, 40.f}};
    EdgeMarkerLayout layout;
    const Vec2 centre{640.f, 360.f};
    layout.place(markers, centre, kArea, kInset, controls, kSpacing);

    const Rect edge{kArea.x + kInset - 0.5f, kArea.y + kInset - 0.5f, kArea.width - 2.f * kInset + 1.f,
                    kArea.height - 2.f * kInset + 1.f};
    for (const EdgeMarker& m : markers) {
        EXPECT_TRUE(inside(m.screen, edge)) << m.screen.x << "," << m.screen.y;
        for (const Rect& c : controls) {
            const Rect grown{c.x - kInset, c.y - kInset, c.width + 2.f * kInset, c.height + 2.f * kInset};
            EXPECT_FALSE(inside(m.screen, grown)) << m.screen.x << "," << m.screen.y;
        }
        // Pointing out of the screen from where it stands.
        EXPECT_GT(glm::dot(m.direction, m.screen - centre), 0.f);
    }
    for (size_t i = 0; i < markers.size(); ++i)
        for (size_t j = i + 1; j < markers.size(); ++j)
            EXPECT_GE(glm::length(markers[i].screen - markers[j].screen), kSpacing - 0.5f) << i << " " << j;
    // The lone one stays where it points: on the left edge at the middle.
    int onLeft = 0;
    for (const EdgeMarker& m : markers)
        if (std::abs(m.screen.x - (kArea.x + kInset)) < 0.5f) {
            ++onLeft;
            EXPECT_NEAR(m.screen.y, centre.y, 0.5f);
        }
    EXPECT_EQ(onLeft, 1);
}

TEST(EdgeMarkerLayoutTest, AMarkerWithNothingInItsWayStandsWhereItsRayMeetsTheEdge) {
    std::vector<EdgeMarker> markers = markersToward({{0.f, 1.f}, {1.f, 0.f}, {0.f, -1.f}});
    EdgeMarkerLayout layout;
    layout.place(markers, {640.f, 360.f}, {0.f, 0.f, 1280.f, 720.f}, kInset, {}, kSpacing);
    std::vector<Vec2> got;
    for (const EdgeMarker& m : markers) got.push_back(m.screen);
    // Ordered along the edge: bottom, right, top.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[0].x, 640.f, 0.5f);
    EXPECT_NEAR(got[0].y, kInset, 0.5f);
    EXPECT_NEAR(got[1].x, 1280.f - kInset, 0.5f);
    EXPECT_NEAR(got[1].y, 360.f, 0.5f);
    EXPECT_NEAR(got[2].x, 640.f, 0.5f);
    EXPECT_NEAR(got[2].y, 720.f - kInset, 0.5f);
}

// Which shown elements keep the markers off the edge beside them: the fixed readouts of the
// screen, not its backdrops, panels or what follows a character off screen.
TEST(EdgeMarkerLayoutTest, ReadoutsKeepMarkersOffButBackdropsAndHalfShownElementsDoNot) {
    constexpr Vec2 kScreen{1280.f, 720.f};
    struct Case {
        const char* what;
        Rect element;
        bool keeps;
    };
    const Case cases[] = {
        {"a counter in the top-left corner", {12.f, 672.f, 60.f, 36.f}, true},
        {"the start banner under it", {12.f, 600.f, 320.f, 48.f}, true},
        {"a name bar beside the right edge", {1100.f, 300.f, 160.f, 40.f}, true},
        {"the whole screen's backdrop", {0.f, 0.f, 1280.f, 720.f}, false},
        {"a popup's panel over the middle", {300.f, 100.f, 680.f, 520.f}, false},
        {"a name bar half off the bottom", {500.f, -20.f, 160.f, 40.f}, false},
        {"a name bar off the left side", {-200.f, 300.f, 160.f, 40.f}, false},
        {"an empty element", {12.f, 672.f, 0.f, 36.f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(keepsMarkersOff(c.element, kScreen), c.keeps) << c.what;
}

}  // namespace
}  // namespace engine::testing
