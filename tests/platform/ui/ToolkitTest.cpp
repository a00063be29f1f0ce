#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RecycledList.h"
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

// Ten cells of 100 in a horizontal list 300 wide (350..650 across the screen, 250..350 high),
// each cell a button filling it.
struct Row : CellView {};
struct Rows : Component, RecycledListDelegate {
    int clicks = 0;
    int numberOfCells(RecycledList&) override { return 10; }
    float cellViewSize(RecycledList&, int) override { return 100; }
    CellView* cellView(RecycledList& list, int, int) override { return list.getCellView("Cells/Button"); }
};

class DragTest : public ToolkitTest {
protected:
    DragTest() {
        engine().resources().registerTemplate("Cells/Button", [this](Engine& e) {
            GameObject* row = createUiObject(e, "Row", nullptr);
            row->addComponent<Row>();
            row->addComponent<Image>();
            row->addComponent<Button>().onClick.addListener([this] { ++rows->clicks; });
            return row;
        });
        GameObject* obj = box("List", canvas, {0, 0}, {300, 100});
        obj->addComponent<Image>();
        list = &obj->addComponent<RecycledList>();
        list->direction = ScrollDirection::Horizontal;
        rows = &obj->addComponent<Rows>();
        list->setDelegate(rows);
        list->reloadData(0);
        step();
    }

    // A drag from `from` by `by` in `moves` frames, one move a frame.
    void drag(Vec2 from, Vec2 by, int moves, bool lift = true) {
        auto& p = PointerInput::of(engine());
        p.down(0, from);
        for (int i = 1; i <= moves; ++i) {
            step();
            p.move(0, from + by * (static_cast<float>(i) / static_cast<float>(moves)));
        }
        if (lift) p.up(0, from + by);
    }

    RecycledList* list = nullptr;
    Rows* rows = nullptr;
};

// A slow drag on a cell's button moves the list with the pointer and does not click; a tap
// still clicks; dragging past either end stops at it.
TEST_F(DragTest, ADragMovesTheListAndClampsAtItsEnds) {
    drag({600, 300}, {-150, 0}, 30, false);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 150.f);
    auto& p = PointerInput::of(engine());
    step(10);
    p.up(0, {450, 300});
    step(20);  // the pointer had stopped before it went up: no coasting
    EXPECT_FLOAT_EQ(list->scrollPosition(), 150.f);
    EXPECT_EQ(rows->clicks, 0);
    p.down(0, {500, 300});
    p.up(0, {500, 300});
    EXPECT_EQ(rows->clicks, 1);

    drag({600, 300}, {-2000, 0}, 10, false);  // far past the end
    EXPECT_FLOAT_EQ(list->scrollPosition(), 700.f);  // 1000 of entries less the 300 in view
    PointerInput::of(engine()).move(0, {900, 300});  // and back: it follows from where it went down
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.f);
    PointerInput::of(engine()).up(0, {900, 300});
    EXPECT_EQ(rows->clicks, 1);
}

// A quick flick leaves the list coasting, slower each frame, until it stops at the end.
TEST_F(DragTest, AFlickCoastsOnAndStopsAtTheEnd) {
    drag({600, 300}, {-100, 0}, 4);  // 25 pixels a frame
    const float released = list->scrollPosition();
    EXPECT_GT(list->velocity(), 0.f);
    step();
    const float first = list->scrollPosition() - released;
    step();
    const float second = list->scrollPosition() - released - first;
    EXPECT_GT(first, 0.f);
    EXPECT_GT(first, second);
    EXPECT_TRUE(runUntil([&] { return list->velocity() == 0.f; }, 600));
    EXPECT_LE(list->scrollPosition(), 700.f);

    // Much faster: it runs into the end and stays there.
    list->setScrollPosition(0);
    drag({640, 300}, {-280, 0}, 2);
    EXPECT_TRUE(runUntil([&] { return list->velocity() == 0.f; }, 600));
    EXPECT_FLOAT_EQ(list->scrollPosition(), 700.f);

    // Moving the list from outside (the arrow buttons) ends a coast.
    list->setScrollPosition(0);
    drag({640, 300}, {-100, 0}, 4);
    step();
    list->setScrollPosition(100);
    step(10);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 100.f);
}

}  // namespace
