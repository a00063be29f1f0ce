/*
 * Works out a canvas's rank and size on each call from its ancestors, its scaler and the current
 * screen.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasScaler.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().getComponent<CanvasScaler>();
    return scaler ? scaler->scaleFactor() : 1.f;
}

Vec2 Canvas::size() const {
    const Screen& s = engine().screen();
    return canvasSizeFor({static_cast<float>(s.width), static_cast<float>(s.height)}, scaleFactor());
}

}  // namespace engine
