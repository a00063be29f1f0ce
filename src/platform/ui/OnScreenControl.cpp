/*
 * Ties a touch control to the action set: creation registers a source and a listener on the gate,
 * and destruction removes both. While the control lives, a closing gate or a disable runs the
 * subclass's releaseControl, which clears what that source feeds.
 */
#include "platform/ui/OnScreenControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/InputActions.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Vec2 OnScreenControl::offset() const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    return rt ? rt->layout().anchoredPosition - home : Vec2{0.f, 0.f};
}

void OnScreenControl::setOffset(Vec2 offset) {
    if (auto* rt = gameObject().getComponent<RectTransform>()) rt->setAnchoredPosition(home + offset);
}

void OnScreenControl::setScale(float s) { transform().setLocalScale({s, s, 1.f}); }

InputActions& OnScreenControl::actions() const { return InputActions::of(engine()); }

bool OnScreenControl::canAct() const { return Selectable::canAct() && actions().enabled(); }

void OnScreenControl::onCreate() {
    source_ = actions().addSource();
    // The listener holds a Ref instead of a bare pointer, so a call that finds the control gone
    // does nothing.
    Ref<OnScreenControl> self(this);
    gateListener_ = actions().onEnabledChanged().add([self](bool open) {
        if (OnScreenControl* c = self.get(); c && !open) c->releaseControl();
    });
}

void OnScreenControl::onDisable() {
    releaseControl();
    Selectable::onDisable();
}

void OnScreenControl::onDestroy() {
    actions().onEnabledChanged().remove(gateListener_);
    actions().removeSource(source_);
}

}  // namespace engine
