#include "platform/ui/Button.h"

namespace engine {

bool Button::press() {
    if (!canAct()) return false;
    onClick.invoke();
    return true;
}

}  // namespace engine
