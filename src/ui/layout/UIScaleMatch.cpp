/*
 * Waits one frame after an enable, then sets the element's side and scale from the screen and two
 * reference objects. If either reference is missing, only the side is set.
 */
#include "ui/layout/UIScaleMatch.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

void UIScaleMatch::onEnable() {
    engine::Ref<UIScaleMatch> self(this);
    engine().timers().nextFrame([self] {
        if (UIScaleMatch* s = self.get()) s->Apply();
    }, &gameObject());
}

void UIScaleMatch::Apply() {
    engine::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    // With uiSizePer 0.2, a screen 1080 pixels high gives a side of 216.
    const float side = uiSizePer * static_cast<float>(engine().screen().height);
    size = {side, side};
    rect->setSizeDelta(size);
    engine::GameObject* num = touchKitScale.get();
    engine::GameObject* den = uiScale.get();
    if (!num || !den) return;
    const float d = den->transform().localScale().x;
    // A zero reference scale would make the element infinitely large: keep its scale.
    if (d == 0.f || !std::isfinite(d)) return;
    // A touch kit scale of 1.5 over an interface scale of 0.75 gives 2; only the x scales are
    // read.
    const float k = num->transform().localScale().x / d;
    rect->transform().setLocalScale({k, k, 0.f});
}

}  // namespace duvuzev
