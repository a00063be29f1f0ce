#pragma once
// What the game-server requests add to the game: the request queue, its sender and the loading
// overlay on the core object, wired to the core's `networkDataList`, `networkManager` and
// `networkLoadingUI`.
//
// The composition root calls registerNetworkModule once per engine, before the first scene
// loads (the core extension is a process registration cleared with the engine's statics).

#include "app/CoreExtensions.h"

namespace engine {
class Engine;
}

namespace duvuzev {

CoreExtension networkCoreExtension();
void registerNetworkModule(engine::Engine& engine);

}  // namespace duvuzev
