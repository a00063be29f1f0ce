/*
 * A repeating timer calls Apply, which detaches the object, sets its scale and reattaches it to
 * the parent noted at enable.
 */
#include "ui/layout/SetGlobalScale.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

void SetGlobalScale::onEnable() {
    parent = engine::ObjectRef(gameObject().parent());
    engine::Ref<SetGlobalScale> self(this);
    engine().timers().interval(1.0, [self](int64_t) {
        if (SetGlobalScale* s = self.get()) s->Apply();
    }, &gameObject());
}

void SetGlobalScale::Apply() {
    engine::GameObject& obj = gameObject();
    engine::GameObject* p = parent.get();
    // Read before detaching, since the place among the siblings is lost with the parent.
    const int sibling = obj.siblingIndex();
    obj.setParent(nullptr, true);
    obj.transform().setLocalScale(scale);
    // With no parent the object simply stays at the root with its new scale.
    if (!p) return;
    obj.setParent(p, true);
    obj.setSiblingIndex(sibling);
}

}  // namespace duvuzev
