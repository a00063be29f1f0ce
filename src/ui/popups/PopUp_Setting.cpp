/*
 * Runs the settings popup. Its first activation copies the stored music and effects switches into
 * currentBGM and currentSFX; from then on a press flips the copy, swaps the two faces of the
 * switch and hands the new value to the sound manager. The copies decide what a press does,
 * because the manager is not asked again. BuildView creates the objects and fills the references
 * that the other methods write through.
 */
#include "ui/popups/PopUp_Setting.h"

#include <string>

#include "app/Core.h"
#include "app/GameSoundManager.h"
#include "app/GameUtils.h"
#include "app/InstantDeviceID.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

// With both references set, exactly one face is active afterwards. A reference that yields null is
// skipped, and the other face is still switched.
void PopUp_Setting::showFaces(const engine::ObjectRef& on, const engine::ObjectRef& off, bool isOn) {
    if (engine::GameObject* o = on.get()) o->setActive(isOn);
    if (engine::GameObject* o = off.get()) o->setActive(!isOn);
}

void PopUp_Setting::onCreate() {
    // Without a sound manager both flags keep their initial true, so both switches show on and no
    // value is handed over.
    GameSoundManager* sound = popupscreen::Sound();
    if (sound) {
        currentBGM = sound->GetSound();
        currentSFX = sound->GetFx();
    }
    showFaces(btn_BGM_On, btn_BGM_Off, currentBGM);
    if (sound) sound->SetSound(currentBGM);
    showFaces(btn_SFX_On, btn_SFX_Off, currentSFX);
    if (sound) sound->SetFx(currentSFX);
    Core* core = Core::Instance();
    // The id reads 0 when the core or its device id object is not there.
    int32_t id = core && core->instantDeviceID ? core->instantDeviceID->GetUniqueID() : 0;
    if (engine::Text* t = text_UserID.get()) t->setText(std::to_string(id));
    if (engine::Text* t = text_Version.get()) t->setText(GameUtils::GetGameVersion());
}

void PopUp_Setting::Btn_BGM() { BGMOnOff(); }
void PopUp_Setting::Btn_SFX() { SFXOnOff(); }

void PopUp_Setting::BGMOnOff() {
    // The flip comes first, so the faces and the manager get the same new value: from true, a
    // press hides the On face, shows the Off face and passes false.
    currentBGM = !currentBGM;
    showFaces(btn_BGM_On, btn_BGM_Off, currentBGM);
    if (GameSoundManager* sound = popupscreen::Sound()) sound->SetSound(currentBGM);
}

void PopUp_Setting::SFXOnOff() {
    currentSFX = !currentSFX;
    showFaces(btn_SFX_On, btn_SFX_Off, currentSFX);
    if (GameSoundManager* sound = popupscreen::Sound()) sound->SetFx(currentSFX);
}

void PopUp_Setting::Hide() { popupscreen::ClickAndHide(kPopupName); }

engine::GameObject* PopUp_Setting::BuildView(engine::Engine& e) {
    using namespace popupview;
    PopupRoot r = buildRoot(e, kPopupName, {560.f, 420.f});
    // onCreate writes through references that are filled further down, so the root must not become
    // active before this method is done.
    auto& popup = r.root->addComponent<PopUp_Setting>();
    term(e, "Text_Title", r.panel, {0.f, 170.f}, {500.f, 50.f}, "Text_PopUp_Setting_Title");
    // A switch: the label, and a button whose two faces show on or off.
    auto toggle = [&](const char* name, float y, const char* label, void (PopUp_Setting::*handler)(),
                      const char* handlerName, engine::ObjectRef& on, engine::ObjectRef& off) {
        term(e, std::string("Text_") + name, r.panel, {-110.f, y}, {260.f, 50.f}, label);
        engine::Button& b = button(e, std::string("Btn_") + name, r.panel, {140.f, y}, {160.f, 56.f}, "", kPlainColor);
        b.onClick.bind(popup, handlerName, handler);
        // Both faces have the button's position and size and would overlap; showFaces leaves only
        // one of them active.
        engine::Image& onFace = image(e, "On", &b.gameObject(), {0.f, 0.f}, {160.f, 56.f}, "", kYesColor);
        term(e, "Text", &onFace.gameObject(), {0.f, 0.f}, {160.f, 56.f}, "Text_PopUp_Setting_On");
        engine::Image& offFace = image(e, "Off", &b.gameObject(), {0.f, 0.f}, {160.f, 56.f}, "", kIdleColor);
        term(e, "Text", &offFace.gameObject(), {0.f, 0.f}, {160.f, 56.f}, "Text_PopUp_Setting_Off");
        // on and off refer to the popup's own fields, so these assignments are what connects the
        // faces to showFaces.
        on = &onFace.gameObject();
        off = &offFace.gameObject();
    };
    toggle("BGM", 90.f, "Text_PopUp_Setting_BGM", &PopUp_Setting::Btn_BGM, "Btn_BGM", popup.btn_BGM_On,
           popup.btn_BGM_Off);
    toggle("SFX", 20.f, "Text_PopUp_Setting_SFX", &PopUp_Setting::Btn_SFX, "Btn_SFX", popup.btn_SFX_On,
           popup.btn_SFX_Off);
    term(e, "Text_UserID_Label", r.panel, {-110.f, -60.f}, {260.f, 40.f}, "Text_PopUp_Setting_UserID");
    // Built without words; onCreate writes the id here and the version into the text below.
    popup.text_UserID = &text(e, "Text_UserID", r.panel, {140.f, -60.f}, {220.f, 40.f});
    term(e, "Text_Version_Label", r.panel, {-110.f, -110.f}, {260.f, 40.f}, "Text_PopUp_Setting_Version");
    popup.text_Version = &text(e, "Text_Version", r.panel, {140.f, -110.f}, {220.f, 40.f});
    button(e, "Btn_Close", r.panel, {0.f, -170.f}, {200.f, 60.f}, "Text_PopUp_Common_Close", kNoColor)
        .onClick.bind(popup, "Hide", &PopUp_Setting::Hide);
    return r.root;
}

}  // namespace duvuzev
