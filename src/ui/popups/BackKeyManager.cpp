#include "ui/popups/BackKeyManager.h"

#include <exception>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

void BackKeyManager::onStart() {
    popupList.clear();
    poll_.dispose();
    engine::Ref<BackKeyManager> self(this);
    // Not tied to the object: the poll goes on while the manager's object is inactive.
    poll_ = engine().timers().everyFrame([self](int64_t) {
        BackKeyManager* keys = self.get();
        if (keys && keys->engine().input().getKeyDown(engine::Key::Escape)) keys->guardedProcess();
    });
}

// A timer whose callback throws is ended, and the back key would then be dead for the rest of
// the run: a failure inside a popup's hide handler is reported here instead.
void BackKeyManager::guardedProcess() {
    try {
        BackKeyProcess();
    } catch (...) {
        engine::log().fault("BackKeyManager / BackKeyProcess", engine::describeCurrentException());
    }
}

void BackKeyManager::AddList(const std::string& _location, const std::string& _popupName, engine::GameObject* _go) {
    engine::log().developer(fmt::format("AddList() / {0} / {1}", _location, _popupName));
    popupList.push_back(Data_BackKeyManager{_location, _popupName, engine::ObjectRef(_go)});
}

void BackKeyManager::BackKeyProcess() {
    for (int pass = 0; pass < kPassesPerPress; ++pass) {
        if (popupList.empty()) return;
        Data_BackKeyManager top = popupList.back();
        popupList.pop_back();
        engine::log().developer("BackKeyProcess() / " + top.location + " / " + top.popupName);
        engine::GameObject* view = liveObject(top.go);
        if (!view || !view->activeInHierarchy()) continue;
        if (IsClose(top.popupName))
            if (UIPopUpManager* popups = popUpManager.get()) popups->Hide(top.popupName);
        return;
    }
}

bool BackKeyManager::IsClose(std::string_view popupName) {
    if (popupName == "UI_PlayMenu" || popupName == "UI_MissionMenu" || popupName == "UI_PopUp_GameEnd") return true;
    if (popupName == "UI_MainMenu")
        if (UIPopUpManager* popups = popUpManager.get()) popups->Show("UI_PopUp_GameEnd", true);
    return false;
}

}  // namespace duvuzev
