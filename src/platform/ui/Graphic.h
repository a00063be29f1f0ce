#pragma once
// Base of every drawn element. A graphic that is a hit target catches pointer hits at its
// rectangle (and so blocks whatever is drawn beneath it); the RectTransform on the same object
// gives the rectangle.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    explicit Graphic(bool hitTarget) : raycastTarget(hitTarget) {}

    Vec4 color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget;
};

}  // namespace engine
