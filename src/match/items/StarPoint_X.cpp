/*
 * Turns a living character's touch into a star for the user and then, for bots too, plays the
 * effect and returns the item to its pool.
 */
#include "match/items/StarPoint_X.h"

#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "match/items/PickUp.h"
#include "match/player/Player.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

void StarPoint_X::onEnable() {
    addPoint = 1;
    vanish_ = PickUp::StartVanishTimer(*this, kPool);
}

void StarPoint_X::onTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled()) return;
    Player* p = PickUp::Taker(other);
    if (!p) return;
    if (PickUp::IsUser(*p)) {
        p->starPointCount += 1;
        PickUp::PlaySound("SFX_Get_Star_0");
        // Sent after the increment, so listeners receive the new total.
        MatchEvents::of(engine()).StarCountChanged.invoke(p->starPointCount);
    }
    p->PlayFx_GetItem();
    PickUp::Return(gameObject(), kPool);
}

}  // namespace duvuzev
