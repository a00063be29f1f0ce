#pragma once
// A character's power-up slot: one charge of an action item at most, granted by the roulette
// (only ever to the user's character) and used with the action button. Using the last charge
// empties the slot and, for the user, puts the roulette's icons back.
//
// Lifetime: a component of the pooled character template; the five items live as long as it.
// The charge is cleared at every set-up of its character, so a pooled character never
// carries one into its next match.

#include "match/items/ActionItem_Dash.h"
#include "match/items/ActionItem_Drakmor.h"
#include "match/items/ActionItem_Gold.h"
#include "match/items/ActionItem_Gorvash.h"
#include "match/items/ActionItem_HealKit.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class Player;

class ActionItemTrigger : public engine::Component {
public:
    enum class ActionItemType : int { None = -1, Gold = 0, Dash = 1, HealKit = 2, Gorvash = 3, Drakmor = 4 };
    static constexpr int kKindCount = 5;

    engine::Ref<Player> player;
    ActionItemType currentActionItemType = ActionItemType::None;
    int currentActionItemCount = 0;
    ActionItem_Gold actionItemGold;
    ActionItem_Dash actionItemDash;
    ActionItem_HealKit actionItemHealKit;
    ActionItem_Drakmor actionItemDrakmor;
    ActionItem_Gorvash actionItemGorvash;

    void SetItem(ActionItemType itemType);
    void Action();
    void SetRandomItemType();
    // No charge held (every set-up of the character).
    void Clear();
};

}  // namespace duvuzev
