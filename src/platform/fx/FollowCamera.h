#pragma once
// The third-person follow camera: it looks down at a point `targetHeight` above its
// target at `pitchAngle` degrees, from `distance` away, turned by `yawAngle` about world
// up (0 = looking along +z). It places its own object after all updates and tweens of a
// frame (late update), so a distance tween shows in the same frame.
//
// Projection: a perspective of `fieldOfView` degrees (vertical) onto a screen of the
// engine's size, pixels from the bottom-left corner. The canvas point is what the HUD's
// world followers use: a screen point as a local point of a canvas rectangle drawn over
// the whole screen (no camera of its own).
// Lifetime: a component of the camera object; the target is observed weakly.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class FollowCamera : public Component {
public:
    void setTarget(GameObject* target) { target_ = ObjectRef(target); }
    GameObject* target() const { return target_.get(); }

    // The distance that the camera keeps: start distance within [min, max].
    float distance() const;
    // Sets the start, the minimum and the maximum distance together.
    void setDistance(float d) { startDistance = minDistance = maxDistance = d; }

    float startDistance = 10.f;
    float minDistance = 10.f;
    float maxDistance = 10.f;
    float targetHeight = 1.f;
    float pitchAngle = 50.f;  // degrees down from the horizontal
    float yawAngle = 0.f;
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;

    // The point looked at: above the target, or the last one when the target is gone.
    Vec3 focusPoint() const;
    // Moves the camera object to its place now (late update does it every frame).
    void apply();
    void onLateUpdate() override { apply(); }

    // x, y in pixels from the bottom-left; z the depth in metres in front of the camera
    // (0 or less: behind it, where x and y mean nothing).
    Vec3 worldToScreen(const Vec3& world) const;
    Vec3 worldToScreen(const Vec3& world, Vec2 screenSize) const;

    // `screenSize` in pixels; the canvas rectangle by its size (canvas units) and pivot (0..1).
    static Vec2 screenToCanvasPoint(Vec2 screenPoint, Vec2 screenSize, Vec2 canvasSize, Vec2 pivot = {0.5f, 0.5f});

    // The first active follow camera of the engine: the main camera of the match.
    static FollowCamera* main(Engine& engine);

private:
    // tan(fieldOfView / 2), kept for the field of view it was made from (bit for bit): the HUD
    // projects every follower through it each frame.
    float tanHalfFieldOfView() const;

    ObjectRef target_;
    mutable bool tanKept_ = false;
    mutable uint32_t keptFovBits_ = 0;
    mutable float keptTanHalf_ = 0.f;
    Vec3 lastFocus_{0.f};
    bool haveFocus_ = false;
};

}  // namespace engine
