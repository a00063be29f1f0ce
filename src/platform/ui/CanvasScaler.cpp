/*
 * Returns the kept factor while screen and settings match those it was made from, and otherwise
 * recomputes and stores all three together.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/Engine.h"

namespace engine {

float CanvasScaler::scaleFactor() const {
    const Screen& s = engine().screen();
    const Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    if (!(screen == kept_.screen && settings == kept_.settings)) kept_ = {settings, screen, canvasScaleFactor(settings, screen)};
    return kept_.factor;
}

}  // namespace engine
