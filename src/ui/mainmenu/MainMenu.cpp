/*
 * Publishes the scene's menu through a static reference that the first successful onCreate fills.
 */
#include "ui/mainmenu/MainMenu.h"

#include "app/GameUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace duvuzev {

engine::Ref<MainMenu> MainMenu::_instance;

namespace {
// The initialiser runs for its side effect, registering the reset; the bool only gives it a place.
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { MainMenu::ResetForTests(); });
    return true;
}();
}  // namespace

void MainMenu::onCreate() {
    if (_instance) return;
    engine::GameObject* obj = engine().find(kObjectName);
    if (!obj) return;
    _instance = obj->getComponent<MainMenu>();
    if (!_instance) GameUtils::Log("MainMenu Instance Null");
}

void MainMenu::onDestroy() {
    // Only the published menu clears the reference, so destroying another instance leaves it
    // valid.
    if (_instance.get() == this) _instance.reset();
}

}  // namespace duvuzev
