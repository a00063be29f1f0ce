#pragma once
// Fits its rectangle to the device's safe area: anchors from the screen's safe area, offsets
// zero. Applied when enabled and again whenever the screen or its safe area changes (checked
// after each frame's updates; the check is a comparison of two rectangles).

#include "platform/core/Component.h"
#include "platform/core/Screen.h"

namespace engine {

class SafeArea : public Component {
public:
    void apply();

    void onEnable() override { apply(); }
    void onLateUpdate() override;

private:
    Rect appliedSafeArea_{};
    int appliedWidth_ = -1;
    int appliedHeight_ = -1;
};

}  // namespace engine
