#pragma once
// The canvas scale rule for landscape screens: the canvas scaler on the same object scales with
// the screen from a reference size and blends between matching the width (screens of ratio
// `minRatio`, 2:1) and the height (`maxRatio`, 4:3). Screens wider than 2:1 fold back towards
// matching the height, so a tall phone keeps its controls reachable. The touch controls size
// themselves from `currentRatio` after calling SetMatch.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasScaler.h"

namespace duvuzev {

class CanvasScalerHelper_Landscape : public engine::Component {
public:
    float width = 1024.f;
    float height = 600.f;
    float minRatio = 0.5f;
    float maxRatio = 0.75f;
    float currentRatio = 0.f;
    engine::Ref<engine::CanvasScaler> canvasScaler;

    void SetMatch();
    void onCreate() override { SetMatch(); }

    // The folded and clamped ratio and the width-or-height match for a screen of that size in
    // pixels; a screen without a size (0 or less) counts as the reference size, so no NaN
    // reaches the scaler.
    struct Fit {
        float ratio = 0.f;
        float match = 0.f;
    };
    Fit FitFor(float screenWidth, float screenHeight) const;
};

}  // namespace duvuzev
