#pragma once
// What the popup system adds to the game: on the core object, the back-key stack and the popup
// host (canvas, safe area, manager and pool), connected to each other and wired to the core's
// `backKeyManager` and `uiPopUpManager`; and the shell template of every popup name.
//
// The composition root calls registerPopupsModule once per engine, before the first scene loads
// (the core extension is a process registration cleared with the engine's statics).

#include "app/CoreExtensions.h"

namespace engine {
class Engine;
}

namespace duvuzev {

CoreExtension popupsCoreExtension();
void registerPopupsModule(engine::Engine& engine);

}  // namespace duvuzev
