/*
 * Describes ad mediation as a core extension and adds it to CoreExtensions; build creates the
 * manager and stores it in the core, and init later starts it through that pointer if it is set.
 */
#include "online/ads/AdsModule.h"

#include "app/Core.h"
#include "online/ads/AdMediationManager.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

CoreExtension adsCoreExtension() {
    return {.name = "ads",
            .build = [](engine::Engine&, engine::GameObject& coreObject,
                        Core& core) { core.adMediationManager = &coreObject.addComponent<AdMediationManager>(); },
            .initStep = CoreInitStep::AdMediation,
            .init = [](Core& core) {
                if (core.adMediationManager) core.adMediationManager->Init();
            }};
}

void registerAdsModule(engine::Engine&) { CoreExtensions::Add(adsCoreExtension()); }

}  // namespace duvuzev
