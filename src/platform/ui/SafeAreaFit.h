#pragma once
// Anchors that make a container cover the device's safe area (the screen minus notches and
// rounded corners). Pure math; the SafeArea component applies them to its rectangle.

#include "platform/core/Math.h"
#include "platform/core/Screen.h"

namespace engine {

struct AnchorRange {
    Vec2 min{0.f, 0.f};
    Vec2 max{1.f, 1.f};
    friend bool operator==(const AnchorRange&, const AnchorRange&) = default;
};

// `safeArea` is in screen pixels, origin at the lower-left corner. The part of it that lies on
// the screen is used; a safe area that misses the screen, or a screen without size, gives the
// whole screen so that popups stay reachable.
AnchorRange safeAreaAnchors(Vec2 screenSize, const Rect& safeArea);

}  // namespace engine
