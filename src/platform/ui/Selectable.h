#pragma once
// Base of the elements a player acts on. Acting needs the element active and enabled, and
// interactable; the test driver adds the hit test at the element's centre.
//
// Pointer hooks: the pointer model (PointerInput) hands a press to the top-most element hit
// and, while that pointer stays down, its drags and its release to the same element. The
// defaults do nothing. An element that takes drags keeps the pointer however far it moves;
// from one that does not (a button in a list's cell), a pointer that moves past the drag
// threshold passes to the nearest ancestor that takes drags (the list scrolls, the button
// hears a cancelled release and does not click).

#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiDrawables.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    virtual bool canAct() const { return interactable && isActiveAndEnabled(); }
    virtual bool takesDrags() const { return false; }

    virtual void onPointerDown(const PointerEventData& /*e*/) {}
    virtual void onPointerDrag(const PointerEventData& /*e*/) {}
    virtual void onPointerUp(const PointerEventData& /*e*/) {}

    // Listed for the renderer while shown, for its own drawing and for the tint of the Image
    // on its object (see UiDrawables.h). Subclasses that override these call them.
    void onEnable() override { listDrawable(*this, drawKind(), this); }
    void onDisable() override { unlistDrawable(*this); }

protected:
    virtual UiDrawKind drawKind() const { return UiDrawKind::None; }
};

}  // namespace engine
