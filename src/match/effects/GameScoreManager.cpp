/*
 * Spawns a floating number from the effect pool under the game-view canvas. Both public methods
 * differ only in the template name they pass to Show, which announces the number, starts its
 * return timer and writes the score.
 */
#include "match/effects/GameScoreManager.h"

#include "match/effects/Fx_HitText.h"
#include "match/flow/MatchEvents.h"
#include "platform/core/Engine.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

void GameScoreManager::ShowFX_HitText_Normal(engine::GameObject& target, int score) { Show(kNormal, target, score); }

void GameScoreManager::ShowFX_HitText_Combo(engine::GameObject& target, int score) { Show(kCombo, target, score); }

void GameScoreManager::Show(const char* templateName, engine::GameObject& target, int score) {
    engine::GameObject* canvas = gameView_UI_Canvas_0.get();
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(Fx_HitText::kPool);
    engine::GameObject* number = pool ? pool->spawn(templateName, canvas) : nullptr;
    if (!number) return;
    number->setParent(canvas, false);
    Fx_HitText* fx = number->getComponent<Fx_HitText>();
    if (!fx) return;
    // Listeners get the number before its return timer is started and before the new score is
    // written, so its text may still be from an earlier use.
    MatchEvents::of(engine()).HitTextShown.invoke(*fx, target, canvas);
    fx->AnimPlay();
    fx->SetScore(score);
}

}  // namespace duvuzev
