/*
 * Asks the popup manager to show the pause popup, and does nothing without one.
 */
#include "ui/hud/GamePlay_Btn_Pause.h"

#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

void GamePlay_Btn_Pause::Click_Button() {
    if (UIPopUpManager* popups = popupscreen::Popups()) popups->Show("PopUp_Pause", true);
}

}  // namespace duvuzev
