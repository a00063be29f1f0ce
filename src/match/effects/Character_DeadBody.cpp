#include "match/effects/Character_DeadBody.h"

#include "platform/core/Layers.h"
#include "platform/fx/Animator.h"

namespace duvuzev {

void Character_DeadBody::PlayDead() {
    if (engine::Animator* a = animator.get()) a->play(kDeadState, engine::layerFromName("Upperbody"), 0.f);
}

}  // namespace duvuzev
