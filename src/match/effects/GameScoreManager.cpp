#include "match/effects/GameScoreManager.h"

#include "match/effects/Fx_HitText.h"
#include "platform/core/Engine.h"
#include "platform/pool/Pools.h"
#include "platform/ui/RectTransform.h"
#include "ui/layout/UIFollowTarget.h"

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
    if (UIFollowTarget* f = fx->uiFollowTarget.get()) {
        f->target = &target;
        f->canvasRect = canvas ? canvas->getComponent<engine::RectTransform>() : nullptr;
        f->camera.reset();  // the main camera
    }
    fx->AnimPlay();
    fx->SetScore(score);
}

}  // namespace duvuzev
