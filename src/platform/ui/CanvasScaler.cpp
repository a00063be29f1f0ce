#include "platform/ui/CanvasScaler.h"

#include "platform/core/Engine.h"

namespace engine {

float CanvasScaler::scaleFactor() const {
    const Screen& s = engine().screen();
    return canvasScaleFactor(settings, {static_cast<float>(s.width), static_cast<float>(s.height)});
}

}  // namespace engine
