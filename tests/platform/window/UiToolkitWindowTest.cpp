#include <gtest/gtest.h>

#include <functional>

#include "WindowFixture.h"
#include "platform/ads/DesktopAdBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiParticle.h"

namespace engine::testing {
namespace {

constexpr Vec4 kRed{0.95f, 0.10f, 0.10f, 1.f};
constexpr Vec4 kSpark{0.20f, 1.f, 0.30f, 1.f};
constexpr Vec4 kGreen{0.10f, 0.80f, 0.20f, 1.f};
constexpr Vec4 kBlue{0.10f, 0.20f, 0.95f, 1.f};

class UiToolkitWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        canvas = createCanvas(engine(), "Canvas", nullptr, CanvasScalerSettings{});
    }

    GameObject* box(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* o = createUiObject(engine(), name, parent);
        o->getComponent<RectTransform>()->setAnchoredPosition(pos);
        o->getComponent<RectTransform>()->setSizeDelta(size);
        return o;
    }

    // Whether any pixel of the rectangle is near `color`.
    static bool anyNear(const FrameCapture& shot, Rect r, Vec4 color) {
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 2)
                if (colorNear(shot, {static_cast<float>(x), static_cast<float>(y)}, color, 0, 0.15f)) return true;
        return false;
    }

    // Whether the picture's white text reaches the middle of the screen and stays off its sides.
    static void expectFittedAcross(const FrameCapture& shot) {
        const Vec4 white{1.f, 1.f, 1.f, 1.f};
        auto column = [&](float x) {
            for (int y = 0; y < shot.height; y += 2)
                if (colorNear(shot, {x, static_cast<float>(y)}, white, 0, 0.3f)) return true;
            return false;
        };
        bool inside = false;
        for (float x = shot.width * 0.3f; x < shot.width * 0.7f && !inside; x += 2.f) inside = column(x);
        EXPECT_TRUE(inside);
        const auto w = static_cast<float>(shot.width);
        for (float x : {2.f, 6.f, 10.f, w - 3.f, w - 7.f, w - 11.f}) EXPECT_FALSE(column(x)) << x;
    }

    GameObject* canvas = nullptr;
};

// A red bar three times the height of its window shows only inside the window.
TEST_F(UiToolkitWindowTest, AMaskedChildIsDrawnOnlyInsideTheMask) {
    GameObject* window = box("Window", canvas, {0, 0}, {100, 100});  // 430..530 x 220..320
    window->addComponent<RectMask>();
    box("Bar", window, {0, 0}, {60, 300})->addComponent<Image>().color = kRed;
    frames(2);
    FrameCapture shot = loop().capture();
    keep(shot, "mask");
    const Vec2 c{kWidth * 0.5f, kHeight * 0.5f};
    EXPECT_TRUE(colorNear(shot, c, kRed));
    EXPECT_TRUE(colorNear(shot, {c.x, c.y + 45.f}, kRed));
    EXPECT_FALSE(anyNear(shot, {c.x - 30.f, c.y + 56.f, 60.f, 90.f}, kRed));   // above the window
    EXPECT_FALSE(anyNear(shot, {c.x - 30.f, c.y - 146.f, 60.f, 90.f}, kRed));  // below it
}

// What shows on top follows the hierarchy as it is at the time of drawing: the later sibling
// covers the earlier one, a sibling moved last covers the others, a canvas of a higher sorting
// order covers one of a lower whatever their scene order, and a hidden object or a disabled
// element shows nothing.
TEST_F(UiToolkitWindowTest, WhatShowsOnTopFollowsSiblingAndCanvasOrder) {
    const Vec2 c{kWidth * 0.5f, kHeight * 0.5f};
    GameObject* red = box("Red", canvas, {0, 0}, {100, 100});
    red->addComponent<Image>().color = kRed;
    GameObject* green = box("Green", canvas, {0, 0}, {100, 100});
    auto& greenImage = green->addComponent<Image>();
    greenImage.color = kGreen;
    GameObject* other = createCanvas(engine(), "Other", nullptr, CanvasScalerSettings{});
    other->getComponent<Canvas>()->sortingOrder = -1;
    box("Blue", other, {0, 0}, {100, 100})->addComponent<Image>().color = kBlue;

    const struct {
        const char* step;
        std::function<void()> change;
        Vec4 shown;
    } steps[] = {
        {"in scene order", [] {}, kGreen},
        {"red moved last", [&] { red->setAsLastSibling(); }, kRed},
        {"red hidden", [&] { red->setActive(false); }, kGreen},
        {"the other canvas above", [&] { other->getComponent<Canvas>()->sortingOrder = 1; }, kBlue},
        {"the other canvas below again", [&] { other->getComponent<Canvas>()->sortingOrder = -1; }, kGreen},
        {"green's image disabled", [&] { greenImage.setEnabled(false); }, kBlue},
        {"red shown again", [&] { red->setActive(true); }, kRed},
    };
    for (const auto& s : steps) {
        s.change();
        frames(2);
        EXPECT_TRUE(colorNear(loop().capture(), c, s.shown)) << s.step;
    }
}

// A button effect bursts, then nothing of it is left on screen.
TEST_F(UiToolkitWindowTest, AnEndedParticleLeavesNothingOnScreen) {
    GameObject* o = box("Fx", canvas, {0, 0}, {130, 130});
    auto& fx = o->addComponent<UiParticle>();
    fx.color = kSpark;
    fx.duration = 0.5f;
    fx.play();
    frames(6);
    const Rect around{kWidth * 0.5f - 150.f, kHeight * 0.5f - 150.f, 300.f, 300.f};
    FrameCapture during = loop().capture();
    keep(during, "particle-during");
    EXPECT_TRUE(anyNear(during, around, kSpark));
    // Nothing but the sparks: the middle of the element stays clear.
    EXPECT_FALSE(anyNear(during, {kWidth * 0.5f - 20.f, kHeight * 0.5f - 20.f, 40.f, 40.f}, kSpark));
    frames(40);
    FrameCapture after = loop().capture();
    keep(after, "particle-after");
    EXPECT_FALSE(anyNear(after, around, kSpark));
}

// The desktop's ad stand-in: its countdown line is fitted into the window, not cut at its
// sides; so is the same line in a box as large as the screen (taller than the largest font).
TEST_F(UiToolkitWindowTest, TextIsFittedToItsBox) {
    AdSdk& sdk = AdSdk::of(engine());
    DesktopAdBackend backend(engine());
    backend.show(sdk, AdFormat::Rewarded, "5d1e0c3a7b9f4862");
    frames(2);
    FrameCapture ad = loop().capture();
    keep(ad, "ad_standin");
    expectFittedAcross(ad);

    engine().destroy(engine().find(DesktopAdBackend::kScreenName));
    GameObject* whole = createStretchedUiObject(engine(), "Whole", canvas);
    whole->addComponent<Text>().setText("Rewarded ad - closes in 5 s");
    frames(2);
    expectFittedAcross(loop().capture());
}

}  // namespace
}  // namespace engine::testing
