/*
 * Registers the popup system with the game core and with the engine's shell templates.
 */
#include "ui/popups/PopupsModule.h"

#include "app/Core.h"
#include "platform/core/GameObject.h"
#include "ui/popups/BackKeyManager.h"
#include "ui/popups/PopupHost.h"
#include "ui/popups/PopupShells.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

CoreExtension popupsCoreExtension() {
    // The steps depend on each other: connectBackKey needs both the back-key manager and the
    // manager inside the host, so it comes last, after the core's two pointers have been set.
    return {.name = "popups", .build = [](engine::Engine& e, engine::GameObject& coreObject, Core& core) {
                auto& backKey = coreObject.addComponent<BackKeyManager>();
                core.backKeyManager = &backKey;
                PopupHost host = buildPopupHost(e, &coreObject);
                core.uiPopUpManager = host.manager;
                connectBackKey(*host.manager, backKey);
            }};
}

void registerPopupsModule(engine::Engine& engine) {
    CoreExtensions::Add(popupsCoreExtension());
    registerPopupShells(engine);
}

}  // namespace duvuzev
