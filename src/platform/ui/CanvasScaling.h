#pragma once
// Scale factor of a canvas: how many screen pixels one canvas unit covers.
// Pure math; the CanvasScaler component feeds it from the screen and its fields.

#include "platform/core/Math.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,   // the factor is given directly
    ScaleWithScreenSize, // the factor follows the screen relative to a reference size
};

struct CanvasScalerSettings {
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;
    Vec2 referenceResolution{800.f, 600.f};
    // 0 follows the width, 1 the height; between them the factor blends geometrically, so a
    // match of 0.5 on a screen twice as wide as the reference and as tall gives sqrt(2).
    float matchWidthOrHeight = 0.f;

    // By value (a NaN field never equals: its factor is computed afresh); a +0 and a -0 make
    // the same factor.
    friend bool operator==(const CanvasScalerSettings&, const CanvasScalerSettings&) = default;
};

// Always a positive, finite factor: degenerate inputs (zero or negative sizes, a factor <= 0,
// NaN) give 1 so that the layout never divides by zero. The match is clamped to [0, 1].
float canvasScaleFactor(const CanvasScalerSettings& settings, Vec2 screenSize);

// The canvas's size in canvas units for a screen of `screenSize` pixels.
Vec2 canvasSizeFor(Vec2 screenSize, float scaleFactor);

}  // namespace engine
