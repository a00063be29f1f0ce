#pragma once
// What an element hears of one pointer (a finger or the mouse). Positions are in screen pixels,
// origin at the lower-left corner, like the hit test's.

#include "platform/core/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.f, 0.f};       // now
    Vec2 pressPosition{0.f, 0.f};  // where it went down
    // On up only: the element that took the press is still the one hit where it went up (a
    // button clicks only then).
    bool releasedOverTarget = false;
    // On up only: the pointer was lost (cancelled) rather than lifted; nothing should click.
    bool cancelled = false;
};

}  // namespace engine
