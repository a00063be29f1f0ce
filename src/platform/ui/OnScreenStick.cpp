/*
 * Turns one pointer's travel into a direction and sends it, together with the knob's position,
 * through setValue. pointer_ names the driving pointer, and -1 means the stick is free.
 */
#include "platform/ui/OnScreenStick.h"

#include <cmath>

#include "platform/input/InputActions.h"
#include "platform/ui/Canvas.h"

namespace engine {

Vec2 OnScreenStick::pixelsPerUnit() const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return {1.f, 1.f};
    ElementPlacement p = rt->placement();
    float factor = p.canvas ? p.canvas->scaleFactor() : 1.f;
    return glm::abs(p.toCanvas.scale) * factor;
}

Vec2 OnScreenStick::screenMoveFor(Vec2 value) const { return value * movementRange * pixelsPerUnit(); }

void OnScreenStick::onPointerDown(const PointerEventData& e) {
    if (pointer_ >= 0) return;
    pointer_ = e.pointerId;
    setValue({0.f, 0.f});
}

void OnScreenStick::onPointerDrag(const PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    Vec2 ppu = pixelsPerUnit();
    // Written as negated comparisons so that NaN is refused along with zero and negative values
    // before the divisions below.
    if (!(ppu.x > 0.f) || !(ppu.y > 0.f) || !(movementRange > 0.f)) return;
    // With 2 pixels per unit and a range of 50, a move of 60 pixels gives 0.6; 200 pixels gives 2,
    // which is cut to length 1.
    Vec2 v = (e.position - e.pressPosition) / ppu / movementRange;
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len > 1.f) v /= len;
    setValue(v);
}

void OnScreenStick::onPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    releaseControl();
}

void OnScreenStick::releaseControl() {
    pointer_ = -1;
    setValue({0.f, 0.f});
}

void OnScreenStick::setValue(Vec2 v) {
    value_ = v;
    if (RectTransform* k = knob.get()) k->setAnchoredPosition(v * movementRange);
    actions().setDirection(source(), v);
}

}  // namespace engine
