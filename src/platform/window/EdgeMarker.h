#pragma once
// Where the renderer shows a tracked character that is off screen: a point at the screen's
// edge, the direction toward the character, and the character's colour.

#include "platform/core/Math.h"

namespace engine {

struct EdgeMarker {
    Vec2 screen;     // pixels from the lower-left corner, just inside the screen's edge
    Vec2 direction;  // from the screen's centre toward the object
    Vec4 color;
};

}  // namespace engine
