/*
 * Records press and release edges only when the held set changes, ignoring repeats.
 */
#include "platform/core/Input.h"

namespace engine {

void Input::press(Key k) {
    if (held_.insert(k).second) down_.insert(k);
}

void Input::release(Key k) {
    if (held_.erase(k)) up_.insert(k);
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
}

}  // namespace engine
