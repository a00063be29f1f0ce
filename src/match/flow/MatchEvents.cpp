/*
 * Finds the engine's MatchEvents service or adds it, so whoever asks first creates it.
 */
#include "match/flow/MatchEvents.h"

#include "platform/core/Engine.h"

namespace duvuzev {

MatchEvents& MatchEvents::of(engine::Engine& engine) {
    if (MatchEvents* events = engine.findService<MatchEvents>()) return *events;
    return engine.addService<MatchEvents>();
}

}  // namespace duvuzev
