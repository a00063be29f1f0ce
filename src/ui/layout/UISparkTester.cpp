/*
 * Switches the effect and its object together, after moving them to the target. The position is
 * copied once per call, so a target that moves later is not followed.
 */
#include "ui/layout/UISparkTester.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiParticle.h"

namespace duvuzev {

void UISparkTester::moveToTarget() {
    if (engine::GameObject* t = target.get()) transform().setPosition(t->transform().position());
}

void UISparkTester::Play() {
    moveToTarget();
    if (auto* fx = gameObject().getComponent<engine::UiParticle>()) fx->play();
    gameObject().setActive(true);
}

void UISparkTester::Stop() {
    moveToTarget();
    if (auto* fx = gameObject().getComponent<engine::UiParticle>()) fx->stop();
    gameObject().setActive(false);
}

}  // namespace duvuzev
