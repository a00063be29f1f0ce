/*
 * Finds the top-most rectangle under a point by searching the draw order from its end.
 */
#include "platform/ui/HitTest.h"

namespace engine {

bool rectContains(const Rect& r, Vec2 point) {
    if (!(r.width > 0.f) || !(r.height > 0.f)) return false;
    return point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height;
}

std::optional<size_t> topHit(std::span<const Rect> inDrawOrder, Vec2 point) {
    // Compares before decrementing, so the body sees size-1 down to 0 and an empty span is
    // skipped.
    for (size_t i = inDrawOrder.size(); i-- > 0;)
        if (rectContains(inDrawOrder[i], point)) return i;
    return std::nullopt;
}

}  // namespace engine
