#pragma once
// The marker that shows a character at the edge of the screen while it is off screen.
// Recorded state: whether it tracks its object; the renderer places it.

#include "platform/core/Component.h"
#include "platform/render/SceneDrawables.h"

namespace engine {

class EdgeIndicator : public Component {
public:
    // Listed for the renderer while shown (see SceneDrawables.h).
    void onEnable() override { listSceneDrawable(*this, SceneDrawKind::EdgeIndicator); }
    void onDisable() override { unlistSceneDrawable(*this); }

    void setTracking(bool on) { tracking_ = on; }
    bool tracking() const { return tracking_; }

private:
    bool tracking_ = false;
};

}  // namespace engine
