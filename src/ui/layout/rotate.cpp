#include "ui/layout/rotate.h"

#include "platform/core/Transform.h"

namespace duvuzev {

void rotate::onUpdate() {
    // Pre-multiplied: the turn is about the world axes, not the object's own.
    transform().setRotation(engine::fromEulerDegrees({XSpeed, YSpeed, ZSpeed}) * transform().rotation());
}

}  // namespace duvuzev
