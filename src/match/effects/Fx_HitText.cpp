/*
 * Shows a whole number in the text and times the stay of the pooled object that carries it.
 * AnimPlay remembers the current spawn count, and its timer acts only if that count is unchanged.
 */
#include "match/effects/Fx_HitText.h"

#include <string>

#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "platform/core/Engine.h"
#include "platform/pool/Pools.h"
#include "platform/ui/Text.h"

namespace duvuzev {

void Fx_HitText::AnimPlay() {
    engine::Ref<Fx_HitText> self(this);
    uint64_t life = life_;
    engine().timers().after(disposeTime, [self, life] {
        Fx_HitText* t = self.get();
        if (!t || t->life_ != life) return;  // handed out again since
        // Raised while the number is still spawned under its shown parent; parking and the return
        // follow.
        MatchEvents::of(t->engine()).HitTextEnded.invoke(*t);
        engine::GameObject* park = GamePlay::Find(&GamePlay::tempPos);
        engine::GameObject& obj = t->gameObject();
        obj.setParent(park, true);
        engine::ObjectPool* pool = engine::Pools::of(t->engine()).find(kPool);
        if (pool && pool->isSpawned(obj)) pool->despawn(obj, park);
    });
}

void Fx_HitText::SetScore(int score) {
    if (engine::Text* t = text.get()) t->setText(std::to_string(score));
}

}  // namespace duvuzev
