/*
 * Describes how ad mediation joins the core: build adds the manager to the core object and stores
 * its pointer, and init starts the manager through that pointer, so build must come first.
 */
#include "online/ads/AdsCoreExtension.h"

#include "app/Core.h"
#include "online/ads/AdMediationManager.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

CoreExtension AdsCoreExtension() {
    CoreExtension ext;
    ext.name = "ads";
    ext.build = [](engine::Engine&, engine::GameObject& coreObject, Core& core) {
        core.adMediationManager = &coreObject.addComponent<AdMediationManager>();
    };
    ext.initStep = CoreInitStep::AdMediation;
    ext.init = [](Core& core) {
        if (core.adMediationManager) core.adMediationManager->Init();
    };
    return ext;
}

}  // namespace duvuzev
