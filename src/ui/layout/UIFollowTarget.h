#pragma once
// Keeps an interface element over a world object: each frame, after every update and the
// camera's own placement, the target's world position is projected with the camera and turned
// into a point of the canvas rectangle; the element sits there, `yOffset` canvas units higher.
// The element is anchored at the canvas's pivot, so its anchored position is that point.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fx/FollowCamera.h"
#include "platform/ui/RectTransform.h"

namespace duvuzev {

class UIFollowTarget : public engine::Component {
public:
    engine::ObjectRef target;
    float yOffset = 1.5f;
    engine::Ref<engine::RectTransform> canvasRect;
    // The main camera when empty.
    engine::Ref<engine::FollowCamera> camera;
    // The follower's own rectangle, taken at the first placement.
    engine::Ref<engine::RectTransform> markerRtra;

    // Also placed when shown, so an element shown after the frame's late updates (the screen
    // turned on at the end of a frame) is not drawn once where it was left.
    void onEnable() override { Follow(); }
    void onLateUpdate() override { Follow(); }
    void Follow();
};

}  // namespace duvuzev
