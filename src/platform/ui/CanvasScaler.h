#pragma once
// Scale rule of the canvas on the same object (see CanvasScaling.h for the math).

#include "platform/core/Component.h"
#include "platform/ui/CanvasScaling.h"

namespace engine {

class CanvasScaler : public Component {
public:
    CanvasScalerSettings settings;

    // Screen pixels per canvas unit for the engine's current screen.
    float scaleFactor() const;
};

}  // namespace engine
