/*
 * Loads a gem's gold and score when it is enabled and pays them to the first character that
 * touches it.
 */
#include "match/items/Gem_X.h"

#include "match/flow/MatchData.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

void Gem_X::onEnable() {
    auto row = MatchData::GameBase("Game_Base_Gem_FreeForAll");
    // The kind is the index into both lists, so their order must follow the enum.
    const auto kind = static_cast<size_t>(gemType);
    addGold = MatchData::At(row->Var_list_float_0, kind, row->Key, "Var_list_float_0");
    addExp = MatchData::At(row->Var_list_int_1, kind, row->Key, "Var_list_int_1");
    vanish_ = PickUp::StartVanishTimer(*this, kPool);
}

void Gem_X::onTriggerEnter(engine::Collider& other) {
    // A second toucher in the same step finds the gem already taken.
    if (!isActiveAndEnabled()) return;
    Player* p = PickUp::Taker(other);
    if (!p) return;
    // The fields below are read after the return, which relies on the pool keeping the object
    // alive.
    PickUp::Return(gameObject(), kPool);
    p->AddGem(static_cast<int>(gemType));
    p->AddScore(addExp);
    p->AddGold(addGold);
    p->PlayFx_GetItem();
    if (PickUp::IsUser(*p)) PickUp::PlaySound("SFX_Get_Jewelry_0");
}

}  // namespace duvuzev
