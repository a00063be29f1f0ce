#pragma once
// The modules the game's composition root hangs on the core object below the match and the
// menus (the popup host with the back-key stack, the game-server request queue with its
// overlay), for tests that need the core as the game builds it. Call once per engine, before
// the core is built.

namespace engine {
class Engine;
}

namespace duvuzev::testing {

void registerCoreModules(engine::Engine& engine);

}  // namespace duvuzev::testing
