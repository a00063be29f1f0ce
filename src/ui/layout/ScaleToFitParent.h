#pragma once
// Shrinks an element (a popup's panel) so that it fits inside its parent's rectangle with a
// margin on every side, keeping its proportions; it never grows past its own size. Checked
// after every frame's updates, so a screen that changes shape (a phone turned, a window
// resized) is followed; the check compares two sizes.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace duvuzev {

class ScaleToFitParent : public engine::Component {
public:
    float margin = 8.f;  // canvas units kept free on each side

    // The scale that fits `size` into `room` (both in canvas units) with `margin` on each side.
    static float FitScale(engine::Vec2 size, engine::Vec2 room, float margin);

    void Apply();
    void onEnable() override { Apply(); }
    void onLateUpdate() override { Apply(); }
};

}  // namespace duvuzev
