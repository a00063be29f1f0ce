#include "game/GameSetup.h"

#include "platform/core/Engine.h"

namespace duvuzev {

void registerGame(engine::Engine& engine, const GameOptions& options) {
    (void)options;
    // The entry scene holds only the entry canvas; the game modules fill it in.
    if (!engine.scenes().has(entrySceneName()))
        engine.scenes().add(entrySceneName(), [](engine::Engine& e) { e.createObject("GameCanvas"); });
}

std::string entrySceneName() { return "Entry"; }

}  // namespace duvuzev
