/*
 * Times a burst against the engine's clock: play() stamps the start and isPlaying() compares the
 * age with `duration`, so nothing runs per frame.
 */
#include "platform/ui/UiParticle.h"

#include "platform/core/Engine.h"

namespace engine {

void UiParticle::play() {
    playing_ = true;
    startedAt_ = engine().time().time;
    ++plays_;
}

float UiParticle::elapsed() const { return static_cast<float>(engine().time().time - startedAt_); }

bool UiParticle::isPlaying() const { return playing_ && (duration <= 0.f || elapsed() < duration); }

}  // namespace engine
