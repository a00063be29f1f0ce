/*
 * Pointer releases and direct presses both pass canAct before the value flips.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the event, so a listener reading isOn() sees the new value.
    isOn_ = on;
    if (notify) onValueChanged.invoke(on);
}

bool Toggle::press() {
    if (!canAct()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::onPointerUp(const PointerEventData& e) {
    if (e.releasedOverTarget && !e.cancelled) press();
}

}  // namespace engine
