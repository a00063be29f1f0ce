#pragma once
// The main menu: the root object "MainMenu" of the scene "MainMenu" carries it. It is the
// screen between matches; the match start hides its root object and the match reset shows it
// again, which re-runs the enable handlers of the screens below it.
//
// Lifetime: a scene singleton. Instance() only reads the static reference, set when the
// component is created (by the object named "MainMenu") and cleared when it is destroyed and
// with every engine.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class UI_MainMenu;
class UI_MainMenuStatus;

class MainMenu : public engine::Component {
public:
    static constexpr const char* kObjectName = "MainMenu";
    static constexpr const char* kSceneName = "MainMenu";

    engine::Ref<UI_MainMenu> uiMainMenu;
    engine::Ref<UI_MainMenuStatus> uiMainMenuStatus;
    // The cross-promotion widget's object; nothing here reads it.
    engine::ObjectRef crosspromotion;

    static MainMenu* Instance() { return _instance.get(); }
    static void ResetForTests() { _instance.reset(); }

    void onCreate() override;
    void onDestroy() override;

private:
    static engine::Ref<MainMenu> _instance;
};

}  // namespace duvuzev
