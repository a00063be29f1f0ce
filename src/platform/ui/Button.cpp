/*
 * Routes an uncancelled pointer release over the button into press(), which checks canAct() before
 * invoking onClick.
 */
#include "platform/ui/Button.h"

namespace engine {

bool Button::press() {
    if (!canAct()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerUp(const PointerEventData& e) {
    if (e.releasedOverTarget && !e.cancelled) press();
}

}  // namespace engine
