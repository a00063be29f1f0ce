/*
 * Flips the playing flag and counts every call, even a repeated one.
 */
#include "platform/fx/ParticleSystem.h"

namespace engine {

void ParticleSystem::play() {
    playing_ = true;
    ++plays_;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    ++stops_;
    if (clearParticles) clear();
}

}  // namespace engine
