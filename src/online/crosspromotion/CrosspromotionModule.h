#pragma once
// What cross-promotion adds to the game: CrosspromotionManager on the core object (the core's
// `crosspromotionManager`) with the request of the start-up's first step, the popup screen
// "PopUpPools/PopUp_Crosspromotion" and the main-menu widget template "UI/Crosspromotion".
//
// The composition root calls registerCrosspromotionModule once per engine, before the first
// scene loads (the core extension is a process registration cleared with the engine's statics).

#include "app/CoreExtensions.h"

namespace engine {
class Engine;
}

namespace duvuzev {

CoreExtension crosspromotionCoreExtension();
void registerCrosspromotionModule(engine::Engine& engine);

}  // namespace duvuzev
