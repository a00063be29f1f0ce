/*
 * Supplies a dimmed, inactive root for popups, both as a stand-alone template for names that have
 * none and as the base that fuller popup views build on.
 */
#include "ui/popups/PopupShells.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "ui/popups/UIPopUpVisible.h"

namespace duvuzev {

engine::GameObject* buildPopupShell(engine::Engine& engine, std::string_view name) {
    engine::GameObject* root = engine::createStretchedUiObject(engine, std::string(name), nullptr);
    auto& shade = root->addComponent<engine::Image>();
    shade.color = {0.f, 0.f, 0.f, 0.5f};
    root->addComponent<UIPopUpVisible>();
    root->setActive(false);
    return root;
}

void registerPopupShells(engine::Engine& engine) {
    for (std::string_view name : kPopupNames) {
        std::string path = "PopUpPools/" + std::string(name);
        if (engine.resources().hasTemplate(path)) continue;
        // The captured view points at a string literal from kPopupNames, so it remains valid
        // whenever the template is built after this loop.
        engine.resources().registerTemplate(path, [name](engine::Engine& e) { return buildPopupShell(e, name); });
    }
}

}  // namespace duvuzev
