/*
 * Restarts an effect's live particle systems, skipping empty references; an empty list does
 * nothing.
 */
#include "match/effects/FXPlay.h"

#include "platform/fx/ParticleSystem.h"

namespace duvuzev {

void FXPlay::Play() {
    for (const auto& p : particles)
        if (engine::ParticleSystem* ps = p.get()) {
            ps->stop();
            ps->play();
        }
}

}  // namespace duvuzev
