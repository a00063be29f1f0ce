/*
 * Heals the user through GetHealingKit, the call a picked-up kit makes too.
 */
#include "match/items/ActionItem_HealKit.h"

#include "app/GameUtils.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"

namespace duvuzev {

void ActionItem_HealKit::Action(Player& player) {
    GameUtils::Log("ActionItem_HealKit / Action()");
    if (!PickUp::IsUser(player)) return;
    player.GetHealingKit(GameDefine::HealingKitType::HealingKit_0);
    // The guard above already limits this sound to the user.
    PickUp::PlaySound("SFX_Get_Heal_0");
    player.PlayFx_Heal();
}

}  // namespace duvuzev
