#pragma once
// Registers the templates "PopUpPools/<name>" of the popup screens built in this folder; each
// replaces the empty shell of its name (the composition root calls this after the app's scenes).

namespace engine {
class Engine;
}

namespace duvuzev {

void registerPopupScreens(engine::Engine& engine);

}  // namespace duvuzev
