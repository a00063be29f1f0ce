/*
 * Looks managers up through the core hub on each call instead of keeping them, and builds the
 * shared popup actions on those lookups, so an action does nothing while its manager is absent.
 */
#include "ui/popups/PopupScreenUtils.h"

#include <string>

#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "app/GameSoundManager.h"
#include "app/UserSecureDataManager.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev::popupscreen {

UIPopUpManager* Popups() {
    return Core::Find(&Core::uiPopUpManager);
}

EtcItemManager* Currency() {
    return Core::Find(&Core::etcItemManager);
}

UserSecureDataManager* UserData() {
    return Core::Find(&Core::userSecureDataManager);
}

GameSoundManager* Sound() {
    return Core::Find(&Core::gameSoundManager);
}

void PlayClick() {
    if (GameSoundManager* s = Sound()) s->Play_Fx(kClickSound);
}

void Hide(std::string_view name) {
    // `name` need not be null-terminated, since a string is built from it.
    if (UIPopUpManager* p = Popups()) p->Hide(std::string(name));
}

void ClickAndHide(std::string_view name) {
    PlayClick();
    Hide(name);
}

}  // namespace duvuzev::popupscreen
