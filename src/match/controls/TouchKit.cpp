#include "match/controls/TouchKit.h"

#include "match/controls/InGameControllerManager.h"
#include "platform/core/Engine.h"
#include "platform/input/InputActions.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/UiBuild.h"

namespace duvuzev {

namespace {

// Homes in canvas units (the sizing rule adds its offsets): the stick in the lower-left corner,
// the fire button in the lower-right one and the power-up button at its left, clear of each
// other at any scale. Both buttons stay low: on a 2:1 screen the unfolded ranking reaches half
// way down the right edge.
constexpr engine::Vec2 kStickHome{40.f, 40.f};
constexpr engine::Vec2 kButtonAHome{-40.f, 30.f};
constexpr engine::Vec2 kButtonBHome{-250.f, 30.f};

// A control anchored at a corner of the screen, its pivot on that corner, at `home` from it.
engine::GameObject* control(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 corner,
                            engine::Vec2 home, engine::Vec2 size, engine::Vec4 color) {
    engine::GameObject* o = engine::createUiObject(e, name, &parent);
    auto* rt = o->getComponent<engine::RectTransform>();
    rt->setAnchors(corner, corner);
    rt->setPivot(corner);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(home);
    auto& img = o->addComponent<engine::Image>();
    img.setSpriteId(std::string("UI/TouchKit/") + name);
    img.color = color;
    return o;
}

engine::Image* coolTimeOverlay(engine::Engine& e, engine::GameObject& button) {
    engine::GameObject* o = engine::createStretchedUiObject(e, "CoolTime", &button);
    auto& img = o->addComponent<engine::Image>();
    img.setSpriteId("UI/TouchKit/CoolTime");
    img.color = {0.f, 0.f, 0.f, 0.55f};
    img.type = engine::ImageType::Filled;
    img.fillMethod = engine::FillMethod::Radial360;
    img.setFillAmount(0.f);
    img.raycastTarget = false;  // the button under it stays pressable during the cool-down
    o->setActive(false);
    return &img;
}

}  // namespace

engine::GameObject* BuildTouchKit(engine::Engine& e, engine::GameObject& canvas, InGameControllerManager& c) {
    engine::GameObject* kit = engine::createStretchedUiObject(e, "TouchKit", &canvas);

    // The controls are drawn by their sprites (a ring and a knob, round buttons with a glyph):
    // white leaves them as painted.
    engine::GameObject* stickObj = control(e, "Stick", *kit, {0.f, 0.f}, kStickHome, {200.f, 200.f}, {1.f, 1.f, 1.f, 0.8f});
    auto& stick = stickObj->addComponent<engine::OnScreenStick>();
    stick.home = kStickHome;
    stick.movementRange = 60.f;
    engine::GameObject* knob = engine::createUiObject(e, "Knob", stickObj);
    knob->getComponent<engine::RectTransform>()->setSizeDelta({90.f, 90.f});
    auto& knobImg = knob->addComponent<engine::Image>();
    knobImg.setSpriteId("UI/TouchKit/Knob");
    knobImg.raycastTarget = false;
    stick.knob = knob->getComponent<engine::RectTransform>();

    engine::GameObject* aObj = control(e, "ButtonA", *kit, {1.f, 0.f}, kButtonAHome, {150.f, 150.f}, {1.f, 1.f, 1.f, 1.f});
    auto& a = aObj->addComponent<engine::OnScreenButton>();
    a.home = kButtonAHome;
    a.action = engine::ActionButton::Action2;
    engine::GameObject* bObj = control(e, "ButtonB", *kit, {1.f, 0.f}, kButtonBHome, {100.f, 100.f}, {1.f, 1.f, 1.f, 1.f});
    auto& b = bObj->addComponent<engine::OnScreenButton>();
    b.home = kButtonBHome;
    b.action = engine::ActionButton::Action1;

    c.touchStickControl = &stick;
    c.touchButtonControl_A = &a;
    c.touchButtonControl_B = &b;
    c.touchButtonControlACoolTime = coolTimeOverlay(e, *aObj);
    c.touchButtonControlBCoolTime = coolTimeOverlay(e, *bObj);
    return kit;
}

}  // namespace duvuzev
