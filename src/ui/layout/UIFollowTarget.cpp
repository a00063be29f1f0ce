#include "ui/layout/UIFollowTarget.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/KinematicCharacterMotor.h"

namespace duvuzev {

void UIFollowTarget::Follow() {
    engine::GameObject* t = target.get();
    if (!t) return;
    if (!markerRtra) markerRtra = gameObject().getComponent<engine::RectTransform>();
    if (!camera) camera = engine::FollowCamera::main(engine());
    engine::FollowCamera* cam = camera.get();
    engine::RectTransform* canvas = canvasRect.get();
    engine::RectTransform* marker = markerRtra.get();
    if (!cam || !canvas || !marker) return;
    const engine::Screen& s = engine().screen();
    const engine::Vec2 screenSize{static_cast<float>(s.width), static_cast<float>(s.height)};
    // A window draws characters, and the camera with its target, between their last two physics
    // steps: the element follows the drawn character, not the stepped one, or it would shake
    // against it. (Headless, nothing is drawn and the offsets only move the elements.)
    const float fraction = engine().fixedStepFraction();
    using Motor = engine::KinematicCharacterMotor;
    const engine::Vec3 drawn =
        t->transform().position() + Motor::drawOffsetOf(t, fraction) - Motor::drawOffsetOf(cam->target(), fraction);
    const engine::Vec3 screenPoint = cam->worldToScreen(drawn, screenSize);
    const engine::Rect r = canvas->rect();
    const engine::Vec2 pivot = canvas->layout().pivot;
    const engine::Vec2 local = engine::FollowCamera::screenToCanvasPoint({screenPoint.x, screenPoint.y}, screenSize,
                                                                         {r.width, r.height}, pivot);
    marker->setAnchors(pivot, pivot);
    marker->setAnchoredPosition({local.x, local.y + yOffset});
    marker->transform().setLocalPosition({local.x, local.y + yOffset, 0.f});
}

}  // namespace duvuzev
