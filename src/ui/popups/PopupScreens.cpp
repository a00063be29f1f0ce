/*
 * Ties each popup name to the function that builds its tree. Only function pointers are handed to
 * the engine's resources, so a popup's tree is made by its builder and not by this registration.
 */
#include "ui/popups/PopupScreens.h"

#include <string>

#include "platform/core/Engine.h"
#include "ui/popups/PopUp_AD_Gold.h"
#include "ui/popups/PopUp_Character.h"
#include "ui/popups/PopUp_GetItem.h"
#include "ui/popups/PopUp_Pause.h"
#include "ui/popups/PopUp_Result.h"
#include "ui/popups/PopUp_Setting.h"
#include "ui/popups/PopUp_Shop.h"
#include "ui/popups/PopUp_Status.h"
#include "ui/popups/PopUp_StatusView.h"
#include "ui/popups/PopUp_UserSurvey.h"
#include "ui/popups/Popup_TimeLoginReward.h"

namespace duvuzev {

namespace {
// Puts the pool prefix before the name, so PopUp_UserSurvey is registered as
// "PopUpPools/PopUp_UserSurvey".
void add(engine::Engine& engine, const char* name, engine::GameObject* (*build)(engine::Engine&)) {
    engine.resources().registerTemplate("PopUpPools/" + std::string(name), build);
}
}  // namespace

void registerPopupScreens(engine::Engine& engine) {
    add(engine, PopUp_GetItem::kPopupName, &PopUp_GetItem::BuildView);
    add(engine, Popup_TimeLoginReward::kPopupName, &Popup_TimeLoginReward::BuildView);
    add(engine, PopUp_Setting::kPopupName, &PopUp_Setting::BuildView);
    add(engine, PopUp_Status::kPopupName, &buildPopUpStatus);
    add(engine, PopUp_Pause::kPopupName, &PopUp_Pause::BuildView);
    add(engine, PopUp_Shop::kPopupName, &PopUp_Shop::BuildView);
    add(engine, PopUp_AD_Gold::kPopupName, &PopUp_AD_Gold::BuildView);
    add(engine, PopUp_UserSurvey::kPopupName, &PopUp_UserSurvey::BuildView);
    add(engine, PopUp_Character::kPopupName, &PopUp_Character::BuildView);
    // The cell goes in under kCellTemplate exactly as that constant stands; add would put the
    // popup prefix in front of it.
    engine.resources().registerTemplate(PopUp_Character::kCellTemplate, &PopUp_Character::BuildCell);
    add(engine, PopUp_Result::kPopupName, &PopUp_Result::BuildView);
}

}  // namespace duvuzev
