#pragma once
// Registers the game's scenes, templates and services with an engine, and names the entry scene.

#include <string>

namespace engine {
class Engine;
}

namespace duvuzev {

struct GameOptions {
    bool log = false;  // the game's own log switch (developer lines)
};

void registerGame(engine::Engine& engine, const GameOptions& options);
// The first scene of the build list.
std::string entrySceneName();

}  // namespace duvuzev
