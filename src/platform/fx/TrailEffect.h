#pragma once
// A trail that follows a target object and draws while switched on (the dash's speed
// trail). Recorded state only: the target is held weakly and reads empty once destroyed.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SceneDrawables.h"

namespace engine {

class TrailEffect : public Component {
public:
    // Listed for the renderer while shown (see SceneDrawables.h).
    void onEnable() override { listSceneDrawable(*this, SceneDrawKind::Trail); }
    void onDisable() override { unlistSceneDrawable(*this); }

    void setTarget(GameObject* target) { target_ = ObjectRef(target); }
    void clearTarget() { target_.reset(); }
    GameObject* target() const { return target_.get(); }

    void setEmitting(bool on) { emitting_ = on; }
    bool emitting() const { return emitting_; }

    // Where the trail's head is this frame: the target's position, or its own without one.
    Vec3 headPosition() const;

private:
    ObjectRef target_;
    bool emitting_ = false;
};

}  // namespace engine
