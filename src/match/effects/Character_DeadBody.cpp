/*
 * Plays the death state when the body is enabled and, once it is disabled, checks a frame later
 * whether it still has to be handed back to its pool.
 */
#include "match/effects/Character_DeadBody.h"

#include "match/flow/GamePlay.h"
#include "match/flow/MatchPools.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/fx/Animator.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

void Character_DeadBody::PlayDead() {
    if (engine::Animator* a = animator.get()) a->play(kDeadState, engine::layerFromName("Upperbody"), 0.f);
}

void Character_DeadBody::onDisable() {
    engine::ObjectRef self(&gameObject());
    engine().timers().nextFrame([self] {
        engine::GameObject* body = self.get();
        if (!body || body->activeInHierarchy()) return;  // shown again meanwhile: still in use
        engine::ObjectPool* pool = engine::Pools::of(body->engine()).find(MatchPools::kEtc);
        // A despawn by the pool itself also disables the body, so one already returned must not be
        // despawned twice.
        if (!pool || !pool->isSpawned(*body)) return;
        pool->despawn(*body, GamePlay::Find(&GamePlay::tempPos));
    });
}

}  // namespace duvuzev
