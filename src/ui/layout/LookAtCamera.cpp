/*
 * Sets the rotation from the camera's forward vector; with no camera it stays as built.
 */
#include "ui/layout/LookAtCamera.h"

#include "platform/core/GameObject.h"

namespace duvuzev {

void LookAtCamera::onStart() {
    engine::GameObject* cam = Camera.get();
    if (!cam) return;
    transform().setRotation(engine::lookRotation(-cam->transform().forward()));
}

}  // namespace duvuzev
