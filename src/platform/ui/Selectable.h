#pragma once
// Base of the elements a player acts on. Acting needs the element active and enabled, and
// interactable; the test driver adds the hit test at the element's centre.
//
// Pointer hooks: the pointer model (PointerInput) hands a press to the top-most element hit
// and, while that pointer stays down, its drags and its release to the same element. The
// defaults do nothing.

#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    virtual bool canAct() const { return interactable && isActiveAndEnabled(); }

    virtual void onPointerDown(const PointerEventData& /*e*/) {}
    virtual void onPointerDrag(const PointerEventData& /*e*/) {}
    virtual void onPointerUp(const PointerEventData& /*e*/) {}
};

}  // namespace engine
