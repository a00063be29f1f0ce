/*
 * Switches one animator flag between idle and take-off; without an animator both calls do nothing.
 */
#include "match/zone/Spaceship_X.h"

#include "platform/fx/Animator.h"

namespace duvuzev {

void Spaceship_X::Play_Idle() {
    if (engine::Animator* a = animation_Object.get()) a->setBool(kLaunchParameter, false);
}

void Spaceship_X::Play_Escape() {
    if (engine::Animator* a = animation_Object.get()) a->setBool(kLaunchParameter, true);
}

}  // namespace duvuzev
