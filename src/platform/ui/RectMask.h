#pragma once
// Clips an interface subtree to a rectangle: the element carrying it and everything below it
// are drawn and hit only inside its screen rectangle (the roulette's window, a list's viewport,
// a popup's scroll area). Masks nest: a child under two masks shows only where both overlap.
// Only an active, enabled mask clips.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Screen.h"

namespace engine {

class GameObject;

class RectMask : public Component {
public:
    // The clip in force below `obj`: `outer` narrowed by a mask on `obj`, if it has one.
    static std::optional<Rect> clipBelow(const GameObject& obj, const std::optional<Rect>& outer);
};

// The overlap of two rectangles; an empty one (zero size) when they do not meet.
Rect intersectRects(const Rect& a, const Rect& b);

}  // namespace engine
