/*
 * Turns a used dash charge into a StartDash call, leaving the charge's bookkeeping to
 * ActionItemTrigger.
 */
#include "match/items/ActionItem_Dash.h"

#include "app/GameUtils.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"

namespace duvuzev {

void ActionItem_Dash::Action(Player& player) {
    GameUtils::Log("ActionItem_Dash / Action()");
    if (PickUp::IsUser(player)) player.StartDash();
}

}  // namespace duvuzev
