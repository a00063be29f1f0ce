#pragma once
// A screen-space interface root drawn over the scene. Its rectangle covers the whole screen in
// canvas units (screen pixels divided by the scale factor of a CanvasScaler on the same object,
// 1 without one). A canvas below another canvas is laid out as a plain rectangle of its parent.
// Root canvases are drawn in ascending sortingOrder; equal orders keep scene order.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;
    float scaleFactor() const;
    Vec2 size() const;  // in canvas units
};

}  // namespace engine
