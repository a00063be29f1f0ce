#pragma once
// The switch of the on-screen touch controls that a scene holds. The controls work only while
// both flags are on; they are meant to be set together (a screen that pauses the match turns
// both off). Turning the controls off closes the action set's gate: held buttons are released
// and the direction goes inactive at once, so nothing keeps firing under a popup.

#include "platform/core/Component.h"

namespace engine {

class TouchManager : public Component {
public:
    bool controlsEnabled() const { return controlsEnabled_; }
    bool controlsEnabledOnTouch() const { return controlsEnabledOnTouch_; }
    void setControlsEnabled(bool on);
    void setControlsEnabledOnTouch(bool on);

private:
    void apply();

    bool controlsEnabled_ = true;
    bool controlsEnabledOnTouch_ = true;
};

}  // namespace engine
