/*
 * Keeps two flags and, after either is set, passes their AND to the engine's action set, whose
 * setEnabled() ignores an unchanged value.
 */
#include "platform/input/TouchManager.h"

#include "platform/input/InputActions.h"

namespace engine {

void TouchManager::setControlsEnabled(bool on) {
    controlsEnabled_ = on;
    apply();
}

void TouchManager::setControlsEnabledOnTouch(bool on) {
    controlsEnabledOnTouch_ = on;
    apply();
}

void TouchManager::apply() { InputActions::of(engine()).setEnabled(controlsEnabled_ && controlsEnabledOnTouch_); }

}  // namespace engine
