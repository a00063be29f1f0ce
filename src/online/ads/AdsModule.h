#pragma once
// What ad mediation adds to the game: AdMediationManager on the core object, wired to the
// core's `adMediationManager`, its Init at Core.Init's ad-mediation step.
//
// The composition root calls registerAdsModule once per engine, before the first scene loads
// (the core extension is a process registration cleared with the engine's statics). The ad
// network is the engine's AdSdk service: its backend is the composition root's choice.

#include "app/CoreExtensions.h"

namespace engine {
class Engine;
}

namespace duvuzev {

CoreExtension adsCoreExtension();
void registerAdsModule(engine::Engine& engine);

}  // namespace duvuzev
