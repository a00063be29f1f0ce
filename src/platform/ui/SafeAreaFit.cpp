/*
 * Turns a pixel rectangle into fractions of the screen, with the full 0 to 1 range as the answer
 * for unusable input.
 */
#include "platform/ui/SafeAreaFit.h"

#include <cmath>

#include "platform/ui/RectLayout.h"

namespace engine {

AnchorRange safeAreaAnchors(Vec2 screenSize, const Rect& safeArea) {
    const AnchorRange whole{};
    if (!(std::isfinite(screenSize.x) && std::isfinite(screenSize.y)) || screenSize.x <= 0.f || screenSize.y <= 0.f)
        return whole;
    const Vec2 a = rectMin(safeArea);
    const Vec2 b = rectMax(safeArea);
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) return whole;
    // The corners are put in order, then clamped; on a screen 2000 high, a safe area from y 100 to
    // 1900 gives anchors 0.05 to 0.95.
    const Vec2 low = glm::clamp(glm::min(a, b), Vec2(0.f), screenSize);
    const Vec2 high = glm::clamp(glm::max(a, b), Vec2(0.f), screenSize);
    if (high.x - low.x <= 0.f || high.y - low.y <= 0.f) return whole;
    return AnchorRange{low / screenSize, high / screenSize};
}

}  // namespace engine
