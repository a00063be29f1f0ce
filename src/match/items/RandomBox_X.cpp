/*
 * On a living character's touch, spins the roulette if the taker is the user, plays the effect and
 * returns the box to its pool.
 */
#include "match/items/RandomBox_X.h"

#include "match/flow/GamePlay.h"
#include "match/items/ItemRoulette.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

void RandomBox_X::onEnable() {
    addPoint = 1;
    vanish_ = PickUp::StartVanishTimer(*this, kPool);
}

void RandomBox_X::onTriggerEnter(engine::Collider& other) {
    // Ignores a contact that arrives after the box was hidden.
    if (!isActiveAndEnabled()) return;
    Player* p = PickUp::Taker(other);
    if (!p) return;
    if (PickUp::IsUser(*p))
        if (ItemRoulette* roulette = GamePlay::Find(&GamePlay::itemRoulette)) roulette->RunRoulette();
    p->PlayFx_GetItem();
    PickUp::Return(gameObject(), kPool);
}

}  // namespace duvuzev
