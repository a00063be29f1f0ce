/*
 * Packs the cross-promotion set-up into two callbacks for the core: build registers the templates
 * and adds the manager, and startupRequest later asks that manager for the promotion record.
 */
#include "online/crosspromotion/CrosspromotionCoreExtension.h"

#include <string>

#include "app/Core.h"
#include "online/crosspromotion/Crosspromotion.h"
#include "online/crosspromotion/CrosspromotionManager.h"
#include "online/crosspromotion/PopUp_Crosspromotion.h"
#include "platform/core/Engine.h"

namespace duvuzev {

// The callbacks capture nothing and work only on the arguments they are given, so the returned
// value can be kept or copied freely.
CoreExtension CrosspromotionCoreExtension() {
    CoreExtension ext;
    ext.name = "crosspromotion";
    ext.build = [](engine::Engine& e, engine::GameObject& coreObject, Core& core) {
        // Registered here (before the first show) so the popup's own screen replaces the shell.
        e.resources().registerTemplate(std::string("PopUpPools/") + PopUp_Crosspromotion::kName,
                                       &PopUp_Crosspromotion::BuildTemplate);
        e.resources().registerTemplate(Crosspromotion::kTemplatePath, &Crosspromotion::BuildTemplate);
        core.crosspromotionManager = &coreObject.addComponent<CrosspromotionManager>();
    };
    ext.startupRequest = [](Core& core) {
        // The check lets start-up go on when build has not set a manager.
        if (core.crosspromotionManager) core.crosspromotionManager->CallCrosspromotion();
    };
    return ext;
}

}  // namespace duvuzev
