/*
 * Assembles the canvas, the safe area and the popup manager with its pool, and hands back plain
 * pointers to them that own nothing. Linking the back key is a separate step, taken once both
 * managers exist.
 */
#include "ui/popups/PopupHost.h"

#include "platform/core/Engine.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiBuild.h"
#include "ui/popups/BackKeyManager.h"
#include "ui/popups/PopUpPools.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

PopupHost buildPopupHost(engine::Engine& engine, engine::GameObject* parent, const PopupHostOptions& options) {
    PopupHost host;
    host.canvas = engine::createCanvas(engine, "PopUpCanvas", parent, options.scaler, options.sortingOrder);
    host.safeArea = engine::createStretchedUiObject(engine, "SafeArea", host.canvas);
    host.safeArea->addComponent<engine::SafeArea>();
    // The manager's object is a sibling of the canvas, not a child, so it lies outside the
    // safe-area container that the manager is given below.
    engine::GameObject* holder = engine.createObject("UIPopUpManager", parent);
    holder->addComponent<PopUpPools>();
    auto& manager = holder->addComponent<UIPopUpManager>();
    manager.location = options.location;
    manager.layerName = options.layerName;
    manager.safeArea = host.safeArea;
    manager.viewStock = holder->getComponent<PopUpPools>();
    host.manager = &manager;
    return host;
}

void connectBackKey(UIPopUpManager& manager, BackKeyManager& backKey) {
    manager.backKeyManager = &backKey;
    backKey.popUpManager = &manager;
}

}  // namespace duvuzev
