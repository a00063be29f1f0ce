/*
 * Plugs cross-promotion into the core and the resource registry. The core extension adds the
 * manager and later sends its request, while the popup and the menu widget are registered by path
 * as builder functions, not as built objects.
 */
#include "online/crosspromotion/CrosspromotionModule.h"

#include <string>

#include "app/Core.h"
#include "online/crosspromotion/Crosspromotion.h"
#include "online/crosspromotion/CrosspromotionManager.h"
#include "online/crosspromotion/PopUp_Crosspromotion.h"
#include "platform/core/Engine.h"

namespace duvuzev {

// build stores the new component in the core and startupRequest reads that same field, so build
// has to run first; otherwise the null test skips the request.
CoreExtension crosspromotionCoreExtension() {
    return {.name = "crosspromotion",
            .build = [](engine::Engine&, engine::GameObject& coreObject,
                        Core& core) { core.crosspromotionManager = &coreObject.addComponent<CrosspromotionManager>(); },
            .startupRequest = [](Core& core) {
                if (core.crosspromotionManager) core.crosspromotionManager->CallCrosspromotion();
            }};
}

void registerCrosspromotionModule(engine::Engine& engine) {
    // The popup's own screen replaces its shell, whichever is registered first.
    engine.resources().registerTemplate(std::string("PopUpPools/") + PopUp_Crosspromotion::kName,
                                        &PopUp_Crosspromotion::BuildTemplate);
    engine.resources().registerTemplate(Crosspromotion::kTemplatePath, &Crosspromotion::BuildTemplate);
    CoreExtensions::Add(crosspromotionCoreExtension());
}

}  // namespace duvuzev
