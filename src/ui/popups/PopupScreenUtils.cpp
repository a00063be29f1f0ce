#include "ui/popups/PopupScreenUtils.h"

#include <string>

#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "app/GameSoundManager.h"
#include "app/UserSecureDataManager.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev::popupscreen {

UIPopUpManager* Popups() {
    Core* core = Core::Instance();
    return core ? core->uiPopUpManager.get() : nullptr;
}

EtcItemManager* Currency() {
    Core* core = Core::Instance();
    return core ? core->etcItemManager.get() : nullptr;
}

UserSecureDataManager* UserData() {
    Core* core = Core::Instance();
    return core ? core->userSecureDataManager.get() : nullptr;
}

GameSoundManager* Sound() {
    Core* core = Core::Instance();
    return core ? core->gameSoundManager.get() : nullptr;
}

void PlayClick() {
    if (GameSoundManager* s = Sound()) s->Play_Fx(kClickSound);
}

void Hide(std::string_view name) {
    if (UIPopUpManager* p = Popups()) p->Hide(std::string(name));
}

void ClickAndHide(std::string_view name) {
    PlayClick();
    Hide(name);
}

}  // namespace duvuzev::popupscreen
