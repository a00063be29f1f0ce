/*
 * Narrows the inherited clip by one object's mask; a caller walking down the tree passes each
 * result on as the next outer clip.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Rect intersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only share an edge do not meet: spans 0 to 10 and 10 to 20 give an empty
    // result.
    if (!(x1 > x0) || !(y1 > y0)) return Rect{x0, y0, 0.f, 0.f};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> RectMask::clipBelow(const GameObject& obj, const std::optional<Rect>& outer) {
    const auto* mask = obj.getComponent<RectMask>();
    if (!mask || !mask->isActiveAndEnabled()) return outer;
    const auto* rt = obj.getComponent<RectTransform>();
    if (!rt) return outer;
    const Rect own = rt->screenRect();
    return outer ? intersectRects(*outer, own) : own;
}

}  // namespace engine
