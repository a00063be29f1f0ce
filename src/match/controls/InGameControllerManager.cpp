/*
 * Polls the input actions once a frame while control is on and turns them into calls on the
 * player: attack start and stop, power-up use, turning and running. Init drops the player
 * reference, so one has to be set again before StartControl opens the gate that onUpdate tests.
 * The cool-down fills run beside this as tweens and do not depend on that gate.
 */
#include "match/controls/InGameControllerManager.h"

#include <fmt/format.h>

#include "app/GameUtils.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "match/items/ActionItemTrigger.h"
#include "match/player/Player.h"
#include "platform/core/Engine.h"
#include "platform/input/InputActions.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"

namespace duvuzev {

namespace {
constexpr const char* kPlayerNull = "InGameControllerManager / Player Null";
}

void InGameControllerManager::Init() {
    player.reset();
    isInput = false;
    // A cool-down still running runs on to its end; the next call for its button replaces it.
    SetOverlays(false);
    for (auto* overlay : {touchButtonControlACoolTime.get(), touchButtonControlBCoolTime.get()})
        if (overlay) overlay->setFillAmount(0.f);
    SetScaleForScreen();
}

// With rate 2, min 0.6 and max 1, r = 0.6 gives 0.8, while r = 0.75 gives 0.5, which is raised to
// 0.6. The lower bound is applied last, so it wins if the two ever cross.
float InGameControllerManager::ScaleFor(float r, float rate, float min, float max) {
    float s = (1.f - r) * rate;
    if (s > max) s = max;
    if (s < min) s = min;
    return s;
}

// A listener of ScreenRatioAsked can overwrite r, which otherwise keeps its preset value. Offsets
// shrink with the controls: at scale 0.6 the stick's default offset (30, 20) becomes (18, 12).
void InGameControllerManager::SetScaleForScreen() {
    float r = 0.5f;  // 2:1 when the match has no screen fitting
    MatchEvents::of(engine()).ScreenRatioAsked.invoke(r);
    float s = ScaleFor(r, touchKitSizeRate, touchKitSizeMin, touchKitSizeMax);
    if (engine::OnScreenStick* stick = touchStickControl.get()) {
        stick->setScale(s);
        stick->setOffset(s * touchStickControlOffset);
    }
    if (engine::OnScreenButton* a = touchButtonControl_A.get()) {
        a->setScale(s);
        a->setOffset(s * touchButtonControl_AOffset);
    }
    if (engine::OnScreenButton* b = touchButtonControl_B.get()) {
        b->setScale(s);
        b->setOffset(s * touchButtonControl_BOffset);
    }
}

void InGameControllerManager::SetOverlays(bool shown) {
    for (auto* overlay : {touchButtonControlACoolTime.get(), touchButtonControlBCoolTime.get()})
        if (overlay) overlay->gameObject().setActive(shown);
}

void InGameControllerManager::StartControl() {
    isInput = true;
    SetOverlays(true);
}

// The overlays stay shown until the next Init hides them.
void InGameControllerManager::StopControl() { isInput = false; }

void InGameControllerManager::onUpdate() {
    if (!isInput) return;
    const engine::InputActions& in = engine::InputActions::of(engine());
    if (in.action1().wasPressedThisFrame()) OnClick_Action1();
    // Press is handled before release, so if both are reported in one frame the attack starts and
    // then stops.
    if (in.action2().wasPressedThisFrame()) OnClick_Action2(true);
    if (in.action2().wasReleasedThisFrame()) OnClick_Action2(false);
    if (in.direction().active()) {
        OnMoveDPad(in.direction().value());
        if (Player* p = player.get()) p->PlayAnim_SetMoving(true);
    } else if (Player* p = player.get()) {
        // Repeated on every frame without direction input, not just on the one where the stick is
        // let go.
        p->MoveStop();
        p->PlayAnim_SetMoving(false);
    }
}

void InGameControllerManager::OnClick_Action1() {
    if (!player) {
        GameUtils::Log(kPlayerNull);
        return;
    }
    if (ActionItemTrigger* slot = player->actionItemTrigger.get()) slot->Action();
}

void InGameControllerManager::OnClick_Action2(bool isPressed) {
    Player* p = player.get();
    if (!p) {
        GameUtils::Log(kPlayerNull);
        return;
    }
    GameUtils::Log(fmt::format("OnClick_Action1() {0}", isPressed ? "True" : "False"));
    if (isPressed) p->StartAttack();
    else p->StopAttack();
}

void InGameControllerManager::OnMoveDPad(engine::Vec2 direction) {
    Player* p = player.get();
    if (!p) {
        GameUtils::Log(kPlayerNull);
        return;
    }
    float dt = static_cast<float>(engine().time().deltaTime);
    // Stick right is world +x, stick up world +z; the fraction 1 snaps the facing.
    p->Rotate({dt * direction.x, 0.f, dt * direction.y}, 1.f);
    p->MoveForward();
}

// Fills the overlay and drains it linearly: with a coolTime of 4 s the fill is 0.5 after 2 s.
void InGameControllerManager::StartCoolTime(engine::Ref<engine::Image>& overlay, engine::TweenId& tweener,
                                            float coolTime) {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    // Ending the earlier tween first keeps two of them from writing the same fill.
    tweens.kill(tweener);
    tweener = {};
    engine::Image* image = overlay.get();
    if (!image) return;
    image->setFillAmount(1.f);
    engine::Ref<engine::Image> ref(image);
    engine::TweenOptions o;
    o.duration = coolTime;
    o.ease = engine::Ease::Linear;
    o.target = &image->gameObject();
    // The getter supplies the start value, so the fill has to be 1 by now. Both lambdas test the
    // reference because the image may be gone while the tween runs.
    tweener = tweens.to([ref] { return ref ? ref->fillAmount() : 0.f; },
                        [ref](float v) {
                            if (ref) ref->setFillAmount(v);
                        },
                        0.f, o);
}

void InGameControllerManager::StartCoolTime_ButtonA(float coolTime) {
    StartCoolTime(touchButtonControlACoolTime, touchButtonControlACoolTimeTweener, coolTime);
}

void InGameControllerManager::StartCoolTime_ButtonB(float coolTime) {
    StartCoolTime(touchButtonControlBCoolTime, touchButtonControlBCoolTimeTweener, coolTime);
}

}  // namespace duvuzev
