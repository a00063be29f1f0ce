#pragma once
// What the analytics add to the game: the core's child object "AppEventManager" with the holder
// and the log-server sender, wired to the core's `appEventManager`.
//
// The composition root calls registerAnalyticsModule once per engine, before the first scene
// loads (the core extension is a process registration cleared with the engine's statics).

#include "app/CoreExtensions.h"

namespace engine {
class Engine;
}

namespace duvuzev {

CoreExtension analyticsCoreExtension();
void registerAnalyticsModule(engine::Engine& engine);

}  // namespace duvuzev
