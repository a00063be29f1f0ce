/*
 * Fills the character popup with current balances and growth values at each enable, and brings the
 * waiting player up to date when the popup closes. The values are pulled from the managers at that
 * moment, and a missing manager skips just the part that depends on it.
 */
#include "ui/popups/PopUp_Character.h"

#include <fmt/format.h>

#include "app/Core.h"
#include "app/CurrencyUtils.h"
#include "app/EtcItemManager.h"
#include "app/UserSecureDataManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "match/status/StatusManager.h"
#include "platform/ui/ElementRefs.h"
#include "ui/popups/PopupScreenUtils.h"
#include "masterdata/MSP_Status_Growth.h"
#include "ui/popups/StatusGrowthShop.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

void PopUp_Character::onEnable() {
    if (EtcItemManager* currency = popupscreen::Currency()) {
        currency->UpdateMainMenuUserDiamondCount();
        currency->UpdateMainMenuUserGoldCount();
    }
    if (UserSecureDataManager* store = popupscreen::UserData()) {
        setText(textDiamondCount, CurrencyUtils::ToCostString(store->GetDiamond()));
        setText(textGoldCount, CurrencyUtils::ToCostString(store->GetGold()));
    }
    StatusManager* status = Core::Find(&Core::statusManager);
    for (int i = 0; i < kGrowthLines; ++i) {
        // Set before the skip below, so the index ends at 6 even when rows are missing.
        currentStatusIndex = i;
        auto row = growthshop::Row(i);
        // A skipped line keeps the text it had before.
        if (!row || !status) continue;
        setText(textLabelStatusGrowthVar[static_cast<size_t>(i)],
                status->GetStatusUIPercentAndInteger(row->StatusType.value_or(""),
                                                     status->GetStatusGrowthLevelCalculationStatus(i)));
    }
}

void PopUp_Character::Hide() {
    // The popup is closed first, so it goes away even when there is no player manager. The status
    // is applied before the bar event, so listeners see the updated player.
    popupscreen::ClickAndHide(kPopupName);
    PlayerManager* players = GamePlay::Find(&GamePlay::playerManager);
    if (!players) return;
    players->ApplyStatus();
    // The user's bar goes back to its place behind the menu (the in-match screen places it).
    if (Player* user = players->userPlayer.get()) MatchEvents::of(engine()).PreparationBarPlaced.invoke(*user);
}

void PopUp_Character::OpenPopUpAdGold() {
    if (UIPopUpManager* popups = popupscreen::Popups()) popups->Show("PopUp_AD_Gold", true);
}

}  // namespace duvuzev
