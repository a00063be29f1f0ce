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

private:
    // The last factor and what it was made from: every element under the canvas asks for it
    // each frame, and it takes two logarithms and a power. A change of either input is seen at
    // the next ask.
    struct Kept {
        CanvasScalerSettings settings;
        Vec2 screen{-1.f};  // no screen: the first ask computes
        float factor = 1.f;
    };
    mutable Kept kept_;
};

}  // namespace engine
