/*
 * Drives the on-screen stick and button in two ways: raw finger events sent by pointer number and
 * screen position, and a driver that addresses elements by path such as "Game/Stick". Either way
 * the outcome is read from the engine's shared input actions, so a test covers the path from press
 * to game input. The fixture lays out one stick and one button and runs a frame before the test
 * body starts. Presses and moves take effect at once, while the pressed and released edges belong
 * to a frame, so where a test steps matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/InputActions.h"
#include "platform/input/TouchManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiDriver.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A 2048x1200 screen, canvas scale factor 2: canvas units are two pixels.
class TouchControlsTest : public engine::testing::EngineTest {
protected:
    TouchControlsTest() : actions(InputActions::of(engine())), pointers(PointerInput::of(engine())), driver(engine()) {
        engine().screen().width = 2048;
        engine().screen().height = 1200;
        engine().screen().safeArea = {0, 0, 2048, 1200};
        CanvasScalerSettings s;
        s.mode = CanvasScaleMode::ScaleWithScreenSize;
        // 2048/1024 and 1200/600 are both 2, so the scale factor is 2 whichever axis the scaler
        // follows.
        s.referenceResolution = {1024, 600};
        canvas = createCanvas(engine(), "Game", nullptr, s);

        stickObj = element("Stick", {0, 0}, {30, 20});  // lower-left corner, like the match's
        // With the pivot in the corner the offset places the element's lower-left corner: x runs
        // from 30 to 130 units, or 60 to 260 pixels. A centred pivot would push part of it off the
        // screen.
        stickObj->getComponent<RectTransform>()->setPivot({0, 0});
        stick = &stickObj->addComponent<OnScreenStick>();
        buttonA = &element("ButtonA", {1, 0}, {-40, 15})->addComponent<OnScreenButton>();
        buttonA->gameObject().getComponent<RectTransform>()->setPivot({1, 0});
        buttonA->action = ActionButton::Action2;
        step();
    }

    GameObject* element(const char* name, Vec2 anchor, Vec2 offset) {
        GameObject* o = createUiObject(engine(), name, canvas);
        auto* rt = o->getComponent<RectTransform>();
        // Both anchors are the same point, so the size delta below is the full size: 100 units,
        // 200 pixels on screen.
        rt->setAnchors(anchor, anchor);
        rt->setAnchoredPosition(offset);
        rt->setSizeDelta({100, 100});
        o->addComponent<Image>();
        return o;
    }

    // In screen pixels, the space pointer events use. It is computed afresh on each call, so take
    // it after any change of scale or layout.
    static Vec2 centre(GameObject* o) {
        Rect r = o->getComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // A popup canvas drawn above the game canvas, with a full-screen backdrop.
    GameObject* popup() {
        CanvasScalerSettings s;
        // Sorting order 10 puts it over the game canvas; the backdrop's plain Image is enough to
        // catch presses.
        GameObject* c = createCanvas(engine(), "PopUp", nullptr, s, 10);
        GameObject* back = createStretchedUiObject(engine(), "Backdrop", c);
        back->addComponent<Image>();
        return c;
    }

    InputActions& actions;
    PointerInput& pointers;
    UiDriver driver;
    GameObject* canvas = nullptr;
    GameObject* stickObj = nullptr;
    OnScreenStick* stick = nullptr;
    OnScreenButton* buttonA = nullptr;
};

TEST_F(TouchControlsTest, TwoFingersDriveStickAndButtonAtOnce) {
    Vec2 s = centre(stickObj);
    EXPECT_EQ(pointers.down(1, s), stick);
    EXPECT_EQ(pointers.down(2, centre(&buttonA->gameObject())), buttonA);
    // 50 units of range are 100 pixels on this canvas: 50 pixels right is half way.
    pointers.move(1, s + Vec2{50, 0});
    EXPECT_EQ(actions.direction().value(), Vec2(0.5f, 0.f));
    EXPECT_TRUE(actions.action2().isPressed());
    // 400 pixels over a range of 100 would be 4, so the length is cut to 1 and the direction kept.
    pointers.move(1, s + Vec2{0, -400});  // beyond the range: kept on the unit circle
    EXPECT_EQ(actions.direction().value(), Vec2(0.f, -1.f));
    EXPECT_EQ(pointers.down(3, s), stick);  // a second finger on a driven stick changes nothing
    pointers.move(3, s + Vec2{100, 0});
    EXPECT_EQ(actions.direction().value(), Vec2(0.f, -1.f));

    pointers.up(2, {0, 0});  // lifted anywhere: the button lets go
    EXPECT_FALSE(actions.action2().isPressed());
    // Finger 3 is still down here, yet the stick centres: it follows the finger that took it
    // first.
    pointers.up(1, s);
    EXPECT_FALSE(actions.direction().active());
    EXPECT_FALSE(stick->isDriven());
}

TEST_F(TouchControlsTest, SmallerStickNeedsAShorterMove) {
    stick->setScale(0.6f);
    Vec2 s = centre(stickObj);
    pointers.down(1, s);
    pointers.move(1, s + Vec2{30, 0});  // 30 px = 15 canvas units = 25 stick units
    EXPECT_NEAR(actions.direction().value().x, 0.5f, 1e-5f);
    // The inverse of the move above: 0.5 x 50 stick units x 0.6 x 2 pixels = 30.
    EXPECT_NEAR(stick->screenMoveFor({0.5f, 0.f}).x, 30.f, 1e-4f);
}

TEST_F(TouchControlsTest, PressGoesToTheTopMostElement) {
    int clicks = 0;
    GameObject* b = element("Button", {0.5f, 0.5f}, {0, 0});
    b->addComponent<Button>().onClick.addListener([&clicks] { ++clicks; });
    Vec2 c = centre(b);

    pointers.down(1, c);
    pointers.up(1, c);
    EXPECT_EQ(clicks, 1);

    pointers.down(1, c);
    pointers.move(1, c + Vec2{500, 0});
    // The button reaches 100 pixels from its centre, so 500 is well outside.
    pointers.up(1, c + Vec2{500, 0});  // slid off before lifting: no click
    EXPECT_EQ(clicks, 1);

    pointers.down(1, c);
    // A cancelled press ends without a click even though the finger never left the button.
    pointers.cancel(1);
    EXPECT_EQ(clicks, 1);

    b->getComponent<Button>()->interactable = false;  // it still swallows the press
    EXPECT_EQ(pointers.down(1, c), nullptr);
    pointers.up(1, c);
    EXPECT_EQ(clicks, 1);
    b->getComponent<Button>()->interactable = true;

    GameObject* p = popup();
    // No frame runs between creating the popup and this press, so the cover has to count
    // immediately.
    EXPECT_EQ(pointers.down(1, c), nullptr);
    pointers.up(1, c);
    EXPECT_EQ(pointers.down(2, centre(&buttonA->gameObject())), nullptr);
    EXPECT_FALSE(actions.action2().isPressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(driver.hold("Game/ButtonA"), UiActResult::Blocked);
    EXPECT_EQ(driver.setStick("Game/Stick", {1, 0}), UiActResult::Blocked);

    p->setActive(false);
    // Needs both the popup hidden and the button interactable again; a total of 2 also shows that
    // no covered press was counted late.
    EXPECT_EQ(driver.click("Game/Button"), UiActResult::Done);
    EXPECT_EQ(clicks, 2);
}

TEST_F(TouchControlsTest, ControlsLetGoWhenSwitchedOffDisabledOrGated) {
    auto& touch = engine().createObject("TouchKit")->addComponent<TouchManager>();
    // Each way of taking the controls away releases the held button and centres the stick.
    struct Case {
        const char* name;
        std::function<void()> takeAway;
        std::function<void()> giveBack;
    };
    std::vector<Case> cases = {
        {"touch controls off",
         [&] {
             touch.setControlsEnabled(false);
             touch.setControlsEnabledOnTouch(false);
         },
         [&] {
             touch.setControlsEnabled(true);
             touch.setControlsEnabledOnTouch(true);
         }},
        {"controls hidden",
         [&] {
             stickObj->setActive(false);
             buttonA->gameObject().setActive(false);
         },
         [&] {
             stickObj->setActive(true);
             buttonA->gameObject().setActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asserted, because the release checks below would pass without proving anything if
        // nothing had been held.
        ASSERT_EQ(driver.hold("Game/ButtonA"), UiActResult::Done);
        ASSERT_EQ(driver.setStick("Game/Stick", {0, 1}), UiActResult::Done);
        step();
        ASSERT_TRUE(actions.action2().isPressed());
        c.takeAway();
        // Checked before any step: the release happens inside the call that takes the controls
        // away, and its edge shows in that same frame.
        EXPECT_FALSE(actions.action2().isPressed());
        EXPECT_TRUE(actions.action2().wasReleasedThisFrame());
        EXPECT_FALSE(actions.direction().active());
        EXPECT_FALSE(stick->isDriven());
        // Moves past the frame of the first release, so a released edge seen below could come only
        // from the late lift.
        step();
        EXPECT_EQ(driver.release("Game/ButtonA"), UiActResult::Done);  // the finger lifts later: nothing more
        EXPECT_EQ(driver.release("Game/Stick"), UiActResult::Done);
        EXPECT_FALSE(actions.action2().wasReleasedThisFrame());
        c.giveBack();
        step();
    }
    touch.setControlsEnabled(false);
    touch.setControlsEnabledOnTouch(false);
    // Refused as not interactable rather than blocked, since nothing covers the button.
    EXPECT_EQ(driver.hold("Game/ButtonA"), UiActResult::NotInteractable);
}

TEST_F(TouchControlsTest, DriverHoldsForFrames) {
    // Samples the input from inside each update, because the driver runs several frames within one
    // call and the test cannot look in between.
    struct Seen : Component {
        int held = 0, presses = 0, releases = 0;
        Vec2 dir{};
        void onUpdate() override {
            auto& a = InputActions::of(engine());
            held += a.action2().isPressed();
            presses += a.action2().wasPressedThisFrame();
            releases += a.action2().wasReleasedThisFrame();
            // Keeps the last driven direction, so it can still be read after the stick has
            // centred.
            if (a.direction().active()) dir = a.direction().value();
        }
    };
    auto& seen = engine().createObject("Seen")->addComponent<Seen>();
    EXPECT_EQ(driver.holdFor("Game/ButtonA", 5), UiActResult::Done);
    EXPECT_EQ(seen.held, 5);
    EXPECT_EQ(seen.presses, 1);
    // The button is let go after the fifth held frame, so an update first sees the release edge in
    // this one.
    step();
    EXPECT_EQ(seen.releases, 1);
    EXPECT_EQ(driver.setStickFor("Game/Stick", {0.5f, 0.f}, 3), UiActResult::Done);
    EXPECT_NEAR(seen.dir.x, 0.5f, 1e-5f);
    EXPECT_FALSE(actions.direction().active());
    // The timed hold already let go, so there is no held press left to release.
    EXPECT_EQ(driver.release("Game/ButtonA"), UiActResult::NotFound);
    EXPECT_EQ(driver.setStick("Game/ButtonA", {1, 0}), UiActResult::NotInteractable);
}

}  // namespace
