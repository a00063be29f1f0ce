/*
 * Keeps one action-item charge and spends it on the linked player. SetItem fills the slot; Action
 * lets the item of the held kind act, then takes the charge away and, for the user, resets the
 * roulette's icons. Clear and a spent charge leave the same empty state: a count of 0 and the kind
 * None.
 */
#include "match/items/ActionItemTrigger.h"

#include <string>

#include "app/GameUtils.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "match/items/ItemRoulette.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"
#include "platform/core/Engine.h"

namespace duvuzev {

void ActionItemTrigger::SetItem(ActionItemType itemType) {
    // A charge still held is replaced, not added to.
    currentActionItemType = itemType;
    currentActionItemCount = 1;
}

void ActionItemTrigger::SetRandomItemType() {
    // The upper bound is excluded, so the draw gives 0 to 4 and never None; the count stays as it
    // was.
    currentActionItemType = static_cast<ActionItemType>(engine::random().range(0, kKindCount));
}

void ActionItemTrigger::Clear() {
    currentActionItemType = ActionItemType::None;
    currentActionItemCount = 0;
}

void ActionItemTrigger::Action() {
    GameUtils::Log(std::string("ActionItemTrigger / Action() / ") + gameObject().name());
    if (currentActionItemCount == 0) return;
    ItemRoulette* roulette = GamePlay::Find(&GamePlay::itemRoulette);
    if (roulette) MatchEvents::of(engine()).ActionEffectPlayed.invoke(*roulette, 1);
    if (Player* p = player.get()) {
        switch (currentActionItemType) {
        case ActionItemType::Gold: actionItemGold.Action(*p); break;
        case ActionItemType::Dash: actionItemDash.Action(*p); break;
        case ActionItemType::HealKit: actionItemHealKit.Action(*p); break;
        case ActionItemType::Gorvash: actionItemGorvash.Action(*p); break;
        case ActionItemType::Drakmor: actionItemDrakmor.Action(*p); break;
        default: break;
        }
    }
    // The charge is used up even when no player is linked.
    currentActionItemCount -= 1;
    if (currentActionItemCount <= 0) {
        currentActionItemCount = 0;
        currentActionItemType = ActionItemType::None;
        if (Player* p = player.get(); p && PickUp::IsUser(*p) && roulette) roulette->Reset();
    }
}

}  // namespace duvuzev
