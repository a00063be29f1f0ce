/*
 * Plays the transformation effect on the user's character, then applies the size keyed
 * "InGameAction_Type_0" and the model "Drakmor_0".
 */
#include "match/items/ActionItem_Drakmor.h"

#include "app/GameUtils.h"
#include "match/effects/GameEffectManager.h"
#include "match/flow/GamePlay.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"

namespace duvuzev {

void ActionItem_Drakmor::Action(Player& player) {
    GameUtils::Log("ActionItem_Drakmor / Action()");
    if (!PickUp::IsUser(player)) return;
    // The effect is optional: without a GameEffectManager the size and model still change.
    if (GameEffectManager* fx = GamePlay::Find(&GamePlay::gameEffectManager)) fx->PlayFXTransformation(player);
    player.SetCharacterSizeInGameSpecial("InGameAction_Type_0");
    player.SetPlayerSpecialModel("Drakmor_0");
}

}  // namespace duvuzev
