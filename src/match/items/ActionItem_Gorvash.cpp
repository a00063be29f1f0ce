/*
 * Plays the transformation effect on the user's character, then applies the size keyed
 * "InGameAction_Type_1" and the model "Gorvash_0".
 */
#include "match/items/ActionItem_Gorvash.h"

#include "app/GameUtils.h"
#include "match/effects/GameEffectManager.h"
#include "match/flow/GamePlay.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"

namespace duvuzev {

void ActionItem_Gorvash::Action(Player& player) {
    GameUtils::Log("ActionItem_Gorvash / Action()");
    if (!PickUp::IsUser(player)) return;
    // A missing GameEffectManager costs only the effect; the size and model still change.
    if (GameEffectManager* fx = GamePlay::Find(&GamePlay::gameEffectManager)) fx->PlayFXTransformation(player);
    player.SetCharacterSizeInGameSpecial("InGameAction_Type_1");
    player.SetPlayerSpecialModel("Gorvash_0");
}

}  // namespace duvuzev
