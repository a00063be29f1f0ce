#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiParticle.h"
#include "platform/ui/UiRaycast.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ToolkitTest : public engine::testing::EngineTest {
protected:
    ToolkitTest() {
        engine().screen().width = 1000;
        engine().screen().height = 600;
        engine().screen().safeArea = {0, 0, 1000, 600};
        canvas = createCanvas(engine(), "Canvas", nullptr, CanvasScalerSettings{});
    }

    GameObject* box(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* o = createUiObject(engine(), name, parent);
        o->getComponent<RectTransform>()->setAnchoredPosition(pos);
        o->getComponent<RectTransform>()->setSizeDelta(size);
        return o;
    }

    GameObject* canvas = nullptr;
};

// A 100 x 100 window in the middle of the screen (450..550, 250..350) holding a button twice
// its height that hangs out above it: the part outside the window is not there for a press,
// and what lies beneath it there takes the press instead.
TEST_F(ToolkitTest, AMaskedChildIsHitOnlyInsideTheMask) {
    int under = 0, clicks = 0;
    GameObject* below = box("Below", canvas, {0, 100}, {300, 100});  // 350..450 high
    below->addComponent<Image>();
    below->addComponent<Button>().onClick.addListener([&] { ++under; });
    GameObject* window = box("Window", canvas, {0, 0}, {100, 100});
    auto& mask = window->addComponent<RectMask>();
    GameObject* child = box("Child", window, {0, 100}, {80, 300});  // 200..500 high
    child->addComponent<Image>();
    child->addComponent<Button>().onClick.addListener([&] { ++clicks; });

    auto tap = [&](Vec2 p) {
        auto& pointers = PointerInput::of(engine());
        pointers.down(0, p);
        pointers.up(0, p);
    };
    tap({500, 300});  // inside the window
    EXPECT_EQ(clicks, 1);
    tap({500, 400});  // the child's rectangle, outside the window: the element beneath
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(under, 1);
    tap({500, 220});  // below the window: nothing there
    EXPECT_EQ(clicks, 1);

    // Nested masks: only where both overlap.
    GameObject* inner = box("Inner", window, {40, 0}, {100, 100});  // 490..590 wide
    inner->addComponent<RectMask>();
    GameObject* deep = box("Deep", inner, {0, 0}, {100, 100});
    deep->addComponent<Image>();
    auto hit = raycastTop(engine(), {520, 300});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->graphic->gameObject(), deep);
    hit = raycastTop(engine(), {560, 300});  // inside Inner, outside Window
    EXPECT_FALSE(hit && &hit->graphic->gameObject() == deep);

    // A switched-off mask clips nothing.
    mask.setEnabled(false);
    tap({500, 400});
    EXPECT_EQ(clicks, 2);
}

// A play ends by itself after its duration, stop() ends it at once, a new play starts over,
// and a play without an end goes on until stopped or hidden.
TEST_F(ToolkitTest, AnInterfaceParticleEndsAfterItsDuration) {
    GameObject* o = box("Fx", canvas, {0, 0}, {100, 100});
    auto& fx = o->addComponent<UiParticle>();
    fx.duration = 0.5f;
    fx.play();
    EXPECT_TRUE(fx.isPlaying());
    advance(0.3);
    EXPECT_TRUE(fx.isPlaying());
    advance(0.3);
    EXPECT_FALSE(fx.isPlaying());

    fx.play();
    advance(0.3);
    fx.play();  // restarts: a full duration from here
    advance(0.3);
    EXPECT_TRUE(fx.isPlaying());
    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.playCount(), 3u);

    fx.duration = 0.f;
    fx.play();
    advance(5.0);
    EXPECT_TRUE(fx.isPlaying());
    o->setActive(false);
    o->setActive(true);
    EXPECT_FALSE(fx.isPlaying());
}

}  // namespace
