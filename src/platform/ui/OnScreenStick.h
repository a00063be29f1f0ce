#pragma once
// An on-screen stick that gives the action set's direction. The first pointer that presses it
// drives it: the value is the pointer's move since its press, in the stick's own units (so a
// smaller stick needs a shorter move), divided by movementRange and kept within the unit
// circle. The knob, when set, follows the value. Lifting the pointer centres the stick and the
// direction goes inactive; a second pointer on a driven stick is ignored.

#include "platform/core/Ref.h"
#include "platform/ui/OnScreenControl.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class OnScreenStick : public OnScreenControl {
public:
    float movementRange = 50.f;  // in the stick's own units (canvas units before its scale)
    Ref<RectTransform> knob;

    Vec2 value() const { return value_; }
    bool isDriven() const { return pointer_ >= 0; }
    // Screen pixels a pointer moves from its press to give `value` (for drivers).
    Vec2 screenMoveFor(Vec2 value) const;

    void onPointerDown(const PointerEventData& e) override;
    void onPointerDrag(const PointerEventData& e) override;
    bool takesDrags() const override { return true; }
    void onPointerUp(const PointerEventData& e) override;

protected:
    void releaseControl() override;

private:
    // Screen pixels per unit of the stick, per axis.
    Vec2 pixelsPerUnit() const;
    void setValue(Vec2 v);

    int pointer_ = -1;
    Vec2 value_{0.f, 0.f};
};

}  // namespace engine
