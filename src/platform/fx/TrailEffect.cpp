/*
 * Picks the head position afresh per call, falling back once the target is gone.
 */
#include "platform/fx/TrailEffect.h"

#include "platform/core/GameObject.h"

namespace engine {

Vec3 TrailEffect::headPosition() const {
    if (GameObject* t = target_.get()) return t->transform().position();
    return transform().position();
}

}  // namespace engine
