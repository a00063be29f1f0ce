/*
 * Turns screen size and settings into a scale factor, and a factor into a canvas size, replacing
 * unusable input so that the division stays defined.
 */
#include "platform/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool positiveFinite(float v) { return std::isfinite(v) && v > 0.f; }
}  // namespace

float canvasScaleFactor(const CanvasScalerSettings& settings, Vec2 screenSize) {
    if (settings.mode == CanvasScaleMode::ConstantPixelSize)
        return positiveFinite(settings.scaleFactor) ? settings.scaleFactor : 1.f;
    const Vec2 ref = settings.referenceResolution;
    if (!positiveFinite(screenSize.x) || !positiveFinite(screenSize.y) || !positiveFinite(ref.x) ||
        !positiveFinite(ref.y))
        return 1.f;
    float match = std::isfinite(settings.matchWidthOrHeight) ? std::clamp(settings.matchWidthOrHeight, 0.f, 1.f) : 0.f;
    float logWidth = std::log2(screenSize.x / ref.x);
    float logHeight = std::log2(screenSize.y / ref.y);
    // Blending logarithms makes the mix geometric: a 1600x2400 screen against 800x600 has logs 1
    // and 2, so a match of 0.5 gives 2^1.5, about 2.83.
    float factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    // Extreme ratios can still overflow or underflow to zero.
    return positiveFinite(factor) ? factor : 1.f;
}

Vec2 canvasSizeFor(Vec2 screenSize, float scaleFactor) {
    if (!positiveFinite(scaleFactor)) scaleFactor = 1.f;
    return glm::max(screenSize, Vec2(0.f)) / scaleFactor;
}

}  // namespace engine
