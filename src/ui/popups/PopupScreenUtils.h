#pragma once
// What every popup screen does the same way: the click effect of its buttons, hiding itself by
// name, and reaching the app-wide managers of the core hub. A manager that is not there (a core
// without it) reads nullptr and the caller skips what needed it.

#include <string_view>

namespace duvuzev {

class EtcItemManager;
class GameSoundManager;
class UIPopUpManager;
class UserSecureDataManager;

namespace popupscreen {

inline constexpr std::string_view kClickSound = "SFX_Button_0";

UIPopUpManager* Popups();
EtcItemManager* Currency();
UserSecureDataManager* UserData();
GameSoundManager* Sound();

// "SFX_Button_0" (only while the effects switch is on).
void PlayClick();
// The popup manager's Hide of `name`.
void Hide(std::string_view name);
// PlayClick, then Hide: every close button of the popups.
void ClickAndHide(std::string_view name);

}  // namespace popupscreen
}  // namespace duvuzev
