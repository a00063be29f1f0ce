/*
 * Builds the app up to its core object, so that a test can open the menu, tap through the driver
 * and read gold, clicks and texts back. The constructor registers the modules before it asks for
 * the core, and the accessors go through that core pointer.
 */
#pragma once
// The app with the menu module: the core object (from its template), the scene "MainMenu" and
// the popup "PopUp_Status", over a fresh install and the shipped balance tables.

#include <string>

#include "app/AppFixture.h"
#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "app/UserSecureDataManager.h"
#include "platform/sound/RecordingSoundBackend.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/ui/UiDriver.h"
#include "support/modules/CoreModules.h"
#include "ui/mainmenu/MainMenuScene.h"
#include "ui/popups/PopupScreens.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev::testing {

class MenuTest : public AppTest {
protected:
    MenuTest() {
        registerCoreModules(engine());
        registerPopupScreens(engine());
        registerMainMenu(engine());
        core = Core::Instance();
        step();
    }
    ~MenuTest() override { shutdown(); }

    void openMenu() {
        engine().loadScene("MainMenu");
        step();
    }

    UserSecureDataManager& store() { return *core->userSecureDataManager; }
    EtcItemManager& currency() { return *core->etcItemManager; }
    UIPopUpManager& popups() { return *core->uiPopUpManager; }
    engine::UiDriver& ui() { return driver; }

    // Reaches an exact balance by differences: with 30 held, setGold(100) adds -30, then 100.
    void setGold(double gold) {
        store().AddGold(-store().GetGold());
        store().AddGold(gold);
        currency().UpdateMainMenuUserGoldCount();
    }
    size_t clicks() {
        // The cast is unchecked: it holds only while the engine's backend is the recording one.
        auto& backend = static_cast<engine::RecordingSoundBackend&>(engine::SoundLibrary::of(engine()).backend());
        return backend.count(engine::RecordingSoundBackend::Kind::Start, "SFX_Button_0");
    }
    std::string text(const std::string& path) { return ui().text(path).value_or("<none>"); }

    Core* core = nullptr;
    engine::UiDriver driver{engine()};
};

}  // namespace duvuzev::testing
