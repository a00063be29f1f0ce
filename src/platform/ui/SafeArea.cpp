/*
 * Writes the anchors computed from the screen into the object's rectangle, and does so again in
 * the late update once the stored size or safe area differs from the screen's.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFit.h"

namespace engine {

void SafeArea::apply() {
    const Screen& s = engine().screen();
    // Stored before the rectangle check, so an object without a RectTransform is not tried again
    // each frame.
    appliedSafeArea_ = s.safeArea;
    appliedWidth_ = s.width;
    appliedHeight_ = s.height;
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    AnchorRange a = safeAreaAnchors({static_cast<float>(s.width), static_cast<float>(s.height)}, s.safeArea);
    rt->setAnchors(a.min, a.max);
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
}

void SafeArea::onLateUpdate() {
    const Screen& s = engine().screen();
    if (s.width != appliedWidth_ || s.height != appliedHeight_ || !(s.safeArea == appliedSafeArea_)) apply();
}

}  // namespace engine
