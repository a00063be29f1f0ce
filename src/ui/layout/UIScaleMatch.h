#pragma once
// Sizes a square element from the screen height and scales it by the ratio of two reference
// transforms (the touch kit's scale over the interface's), one frame after each enable, so
// that the references have been laid out first.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace duvuzev {

class UIScaleMatch : public engine::Component {
public:
    float uiSizePer = 0.2f;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::ObjectRef touchKitScale;
    engine::ObjectRef uiScale;
    engine::Vec2 size{0.f, 0.f};

    void onEnable() override;
    // The sizing itself (what the one-frame timer runs).
    void Apply();
};

}  // namespace duvuzev
