/*
 * Draws a random amount of gold between two bounds from a master-data row and adds it to the
 * user's gold.
 */
#include "match/items/ActionItem_Gold.h"

#include "app/GameUtils.h"
#include "match/flow/MatchData.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"
#include "masterdata/MSP_InGameAction_Type.h"
#include "platform/core/Engine.h"

namespace duvuzev {

void ActionItem_Gold::Action(Player& player) {
    GameUtils::Log("ActionItem_Gold / Action()");
    if (!PickUp::IsUser(player)) return;
    auto row = MatchData::Row<MSP_InGameAction_Type>("InGameAction_Type_3");
    // A row that names no item, or one other than gold, grants nothing.
    if (!row->GetItem_ETC || *row->GetItem_ETC != "Item_ETC_Gold") return;
    // For example, bounds 50 and 100 give 50 to 99.
    const int lo = MatchData::At(row->GetItem_ETC_Count, 0, row->Key, "GetItem_ETC_Count");
    const int hi = MatchData::At(row->GetItem_ETC_Count, 1, row->Key, "GetItem_ETC_Count");
    // range(lo, hi) excludes hi and answers lo when hi <= lo.
    player.currentGold += engine::random().range(lo, hi);
}

}  // namespace duvuzev
