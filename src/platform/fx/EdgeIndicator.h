#pragma once
// The marker that shows a character at the edge of the screen while it is off screen.
// Recorded state: whether it tracks its object; the renderer places it.

#include "platform/core/Component.h"

namespace engine {

class EdgeIndicator : public Component {
public:
    void setTracking(bool on) { tracking_ = on; }
    bool tracking() const { return tracking_; }

private:
    bool tracking_ = false;
};

}  // namespace engine
