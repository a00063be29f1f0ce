#pragma once
// "PopUp_Setting": the music and effects switches, the user id and the app version. The view is
// kept between shows, so the switches are read from the stored values once, the first time the
// popup becomes active; afterwards only this popup changes them, and every change is stored at
// once through the sound manager.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace duvuzev {

class PopUp_Setting : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_Setting";

    engine::ObjectRef btn_BGM_On;
    engine::ObjectRef btn_BGM_Off;
    engine::ObjectRef btn_SFX_On;
    engine::ObjectRef btn_SFX_Off;
    bool currentBGM = true;
    bool currentSFX = true;
    engine::Ref<engine::Text> text_UserID;
    engine::Ref<engine::Text> text_Version;

    // The start handler. It runs in the creation hook, which is the first activation, so that
    // the faces are right before a switch can be pressed (a press in the frame of the show would
    // otherwise come before the engine's start phase).
    void onCreate() override;

    void Btn_BGM();
    void Btn_SFX();
    void BGMOnOff();
    void SFXOnOff();
    void Hide();

    static engine::GameObject* BuildView(engine::Engine& e);

private:
    static void showFaces(const engine::ObjectRef& on, const engine::ObjectRef& off, bool isOn);
};

}  // namespace duvuzev
