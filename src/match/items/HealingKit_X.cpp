/*
 * Heals the character that touches the kit and then returns the kit to its pool.
 */
#include "match/items/HealingKit_X.h"

#include "match/items/PickUp.h"
#include "match/player/Player.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

void HealingKit_X::onEnable() { vanish_ = PickUp::StartVanishTimer(*this, kPool); }

void HealingKit_X::onTriggerEnter(engine::Collider& other) {
    // A kit already taken in this step must not heal a second character.
    if (!isActiveAndEnabled()) return;
    Player* p = PickUp::Taker(other);
    if (!p) return;
    p->GetHealingKit(healingKitType);
    if (PickUp::IsUser(*p)) PickUp::PlaySound("SFX_Get_Heal_0");
    p->PlayFx_Heal();
    PickUp::Return(gameObject(), kPool);
}

}  // namespace duvuzev
