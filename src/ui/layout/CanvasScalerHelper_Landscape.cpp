/*
 * Turns the screen's height over width into a blend for the canvas scaler. SetMatch reads the
 * screen, lets FitFor do the arithmetic and stores the ratio even when the object has no scaler.
 */
#include "ui/layout/CanvasScalerHelper_Landscape.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

CanvasScalerHelper_Landscape::Fit CanvasScalerHelper_Landscape::FitFor(float screenWidth, float screenHeight) const {
    float r = screenWidth > 0.f && screenHeight > 0.f ? screenHeight / screenWidth : height / width;
    if (!std::isfinite(r)) r = maxRatio;
    // The fold doubles the shortfall: 1600 by 720 is 0.45, which becomes 0.5 + 2 * 0.05 = 0.6 and
    // a match of 0.4. It comes before the upper clamp because a very wide screen can fold past
    // maxRatio.
    if (r < minRatio) r = minRatio + 2.f * (minRatio - r);
    if (r > maxRatio) r = maxRatio;
    const float span = maxRatio - minRatio;
    float match = span > 0.f ? (r - minRatio) / span : 0.f;
    if (!std::isfinite(match)) match = 0.f;
    return {r, match};
}

void CanvasScalerHelper_Landscape::SetMatch() {
    canvasScaler = gameObject().getComponent<engine::CanvasScaler>();
    // There is no separate camera on this desktop: the screen's size is the camera's pixel size.
    const engine::Screen& screen = engine().screen();
    Fit fit = FitFor(static_cast<float>(screen.width), static_cast<float>(screen.height));
    currentRatio = fit.ratio;
    if (engine::CanvasScaler* scaler = canvasScaler.get()) {
        scaler->settings.mode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->settings.referenceResolution = {width, height};
        scaler->settings.matchWidthOrHeight = fit.match;
    }
}

}  // namespace duvuzev
