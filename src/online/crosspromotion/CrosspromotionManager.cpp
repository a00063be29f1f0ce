/*
 * Sends the promotion request and, when a Success answer has isFind set, stores the record before
 * opening the popup, which reads it from here once enabled.
 */
#include "online/crosspromotion/CrosspromotionManager.h"

#include "app/Core.h"
#include "online/crosspromotion/Protocol_Crosspromotion.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

CrosspromotionManager* CrosspromotionManager::Current() {
    return Core::Find(&Core::crosspromotionManager);
}

void CrosspromotionManager::CallCrosspromotion() {
    // The answer may come after this component is gone, so the callback holds a Ref and tests it.
    engine::Ref<CrosspromotionManager> self(this);
    Protocol_Crosspromotion::Request([self](NetworkDefine::ResponseCode code, const std::string& text) {
        if (self) self->OnCrosspromotionResponse(code, text);
    });
}

void CrosspromotionManager::OnCrosspromotionResponse(NetworkDefine::ResponseCode code, const std::string& text) {
    RES_Crosspromotion res;
    // Parsing comes before the code check, so an unreadable text throws whatever the code; an
    // empty one leaves isFind false and stops at the next line.
    if (!text.empty()) res = RES_Crosspromotion::FromJson(text);
    if (code != NetworkDefine::ResponseCode::Success || !res.isFind) return;
    targetData = std::move(res);
    ShowCrosspromotion_PopUp();
}

void CrosspromotionManager::ShowCrosspromotion_PopUp() {
    Core* core = Core::Instance();
    if (core && core->uiPopUpManager) core->uiPopUpManager->Show(kPopupName, true);
}

}  // namespace duvuzev
