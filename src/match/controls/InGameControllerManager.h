#pragma once
// The on-screen stick and two buttons of a match: sized to the screen, read each frame while
// the match runs, and turned into the user player's movement, attack and power-up use; it also
// runs the cool-down fill of a button.
//
// Input comes from the action set (engine::InputActions): Action1 uses the held power-up,
// Action2 fires while held, Direction turns the player at once and runs it forward. The stick
// and the buttons feed those actions (button A -> Action2, button B -> Action1: the scene's
// binding); on the desktop the keyboard feeds the same actions.
//
// Cycle: Init in each preparation (off, overlays hidden, fills 0, no fill tweens), StartControl
// at the start (on, overlays shown), StopControl at the reset (off; the player keeps whatever
// movement it was last given).
//
// Lifetime: a component of the match scene; the player is observed weakly.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fx/Tweens.h"

namespace engine {
class Image;
class OnScreenButton;
class OnScreenStick;
}  // namespace engine

namespace duvuzev {

class Player;

class InGameControllerManager : public engine::Component {
public:
    engine::Ref<Player> player;
    float touchKitSizeRate = 2;
    float touchKitSizeMin = 0.6f;
    float touchKitSizeMax = 1;
    engine::Ref<engine::OnScreenStick> touchStickControl;
    engine::Vec2 touchStickControlOffset{30.f, 20.f};
    engine::Ref<engine::OnScreenButton> touchButtonControl_A;
    engine::Vec2 touchButtonControl_AOffset{-40.f, 15.f};
    engine::Ref<engine::OnScreenButton> touchButtonControl_B;
    engine::Vec2 touchButtonControl_BOffset{-20.f, 35.f};
    engine::Ref<engine::Image> touchButtonControlACoolTime;
    engine::Ref<engine::Image> touchButtonControlBCoolTime;
    bool isInput = false;
    engine::TweenId touchButtonControlACoolTimeTweener;
    engine::TweenId touchButtonControlBCoolTimeTweener;

    void Init();
    void SetScaleForScreen();
    void StartControl();
    void StopControl();

    void OnClick_Action1();
    void OnClick_Action2(bool isPressed);
    void OnMoveDPad(engine::Vec2 direction);

    void StartCoolTime_ButtonA(float coolTime);
    void StartCoolTime_ButtonB(float coolTime);

    // The scale of the controls for a screen ratio r (height over width, folded and clamped):
    // (1 - r) x rate, at most max, then at least min.
    static float ScaleFor(float r, float rate, float min, float max);

    void onUpdate() override;

private:
    void StartCoolTime(engine::Ref<engine::Image>& overlay, engine::TweenId& tweener, float coolTime);
    void SetOverlays(bool shown);
};

}  // namespace duvuzev
