#pragma once
// The two switches of the on-screen touch rig that the hub sets together: controls enabled,
// and controls enabled on touch. The rig's own input handling reads them.

#include "platform/core/Component.h"

namespace duvuzev {

class TouchRigFlags : public engine::Component {
public:
    bool controlsEnabled = false;
    bool controlsEnabledOnTouch = false;

    void Set(bool on) { controlsEnabled = controlsEnabledOnTouch = on; }
    bool On() const { return controlsEnabled && controlsEnabledOnTouch; }
};

}  // namespace duvuzev
