#pragma once
// Base of every drawn element. A graphic that is a hit target catches pointer hits at its
// rectangle (and so blocks whatever is drawn beneath it); the RectTransform on the same object
// gives the rectangle.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiDrawables.h"

namespace engine {

class Graphic : public Component {
public:
    explicit Graphic(bool hitTarget) : raycastTarget(hitTarget) {}

    Vec4 color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget;

    // Listed for the renderer while shown (see UiDrawables.h).
    void onEnable() override { listDrawable(*this, drawKind()); }
    void onDisable() override { unlistDrawable(*this); }

protected:
    // How the renderer draws it; a plain graphic is a quad of its colour.
    virtual UiDrawKind drawKind() const { return UiDrawKind::Flat; }
};

}  // namespace engine
