/*
 * Places the camera from a focus point, two angles and a distance, then projects world points
 * through the resulting transform. The projection reads the stored transform, not the angles, so a
 * changed angle or distance shows in worldToScreen only after apply().
 */
#include "platform/fx/FollowCamera.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

float FollowCamera::distance() const {
    // Sorted because std::clamp is undefined when its lower bound exceeds the upper.
    const float lo = std::min(minDistance, maxDistance);
    const float hi = std::max(minDistance, maxDistance);
    return std::clamp(startDistance, lo, hi);
}

Vec3 FollowCamera::focusPoint() const {
    if (GameObject* t = target_.get()) return t->transform().position() + Vec3(0.f, targetHeight, 0.f);
    return haveFocus_ ? lastFocus_ : transform().position();
}

void FollowCamera::apply() {
    const Vec3 focus = focusPoint();
    // Once the target is gone this holds the view still; falling back to the camera's own position
    // would move it back by distance() on each call.
    lastFocus_ = focus;
    haveFocus_ = true;
    const Quat rot = fromEulerDegrees({pitchAngle, yawAngle, 0.f});
    transform().setRotation(rot);
    transform().setPosition(focus - rot * kForward * distance());
}

Vec3 FollowCamera::worldToScreen(const Vec3& world) const {
    const Screen& s = engine().screen();
    return worldToScreen(world, {static_cast<float>(s.width), static_cast<float>(s.height)});
}

Vec3 FollowCamera::worldToScreen(const Vec3& world, Vec2 screenSize) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float depth = local.z;
    // A point level with the camera would divide by about zero, so it reads as the screen centre.
    if (std::abs(depth) < kEpsilon || screenSize.x <= 0.f || screenSize.y <= 0.f) {
        return {screenSize.x * 0.5f, screenSize.y * 0.5f, depth};
    }
    const float tanHalf = tanHalfFieldOfView();
    const float aspect = screenSize.x / screenSize.y;
    const float ndcX = local.x / (depth * tanHalf * aspect);
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX * 0.5f + 0.5f) * screenSize.x, (ndcY * 0.5f + 0.5f) * screenSize.y, depth};
}

float FollowCamera::tanHalfFieldOfView() const {
    const uint32_t bits = std::bit_cast<uint32_t>(fieldOfView);
    // A fieldOfView written directly is noticed here, so no setter has to reset the cache.
    if (!tanKept_ || bits != keptFovBits_) {
        tanKept_ = true;
        keptFovBits_ = bits;
        keptTanHalf_ = std::tan(glm::radians(fieldOfView) * 0.5f);
    }
    return keptTanHalf_;
}

Vec2 FollowCamera::screenToCanvasPoint(Vec2 screenPoint, Vec2 screenSize, Vec2 canvasSize, Vec2 pivot) {
    if (screenSize.x <= 0.f || screenSize.y <= 0.f) return Vec2{0.f};
    return (screenPoint / screenSize - pivot) * canvasSize;
}

FollowCamera* FollowCamera::main(Engine& engine) { return engine.findObjectOfType<FollowCamera>(); }

}  // namespace engine
