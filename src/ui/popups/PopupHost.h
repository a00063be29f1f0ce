#pragma once
// The core scene's popup host: a screen canvas with a safe-area container, and the object that
// carries UIPopUpManager and PopUpPools (hidden views park under it). The core calls
// buildPopupHost inside its own template and then connects the back-key manager it holds.

#include <string>

#include "platform/ui/CanvasScaling.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class UIPopUpManager;
class BackKeyManager;

struct PopupHostOptions {
    std::string location = "Core";
    std::string layerName = "PopUp";
    int sortingOrder = 100;  // above the menus and the in-match interface
    engine::CanvasScalerSettings scaler{engine::CanvasScaleMode::ScaleWithScreenSize, 1.f, {1024.f, 600.f}, 0.5f};
};

struct PopupHost {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* safeArea = nullptr;
    UIPopUpManager* manager = nullptr;
};

// Builds "PopUpCanvas" (canvas and scaler) with its child "SafeArea", and "UIPopUpManager"
// (manager and pool), all under `parent`.
PopupHost buildPopupHost(engine::Engine& engine, engine::GameObject* parent, const PopupHostOptions& options = {});

// Each learns of the other: shows register with the stack, the close rule hides through the manager.
void connectBackKey(UIPopUpManager& manager, BackKeyManager& backKey);

}  // namespace duvuzev
