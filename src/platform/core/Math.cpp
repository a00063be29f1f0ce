/*
 * Builds and reads rotations, and blends or steps vectors and numbers. safeNormalize turns very
 * short vectors into an exact zero, which angleAxis and lookRotation test for to return identity.
 * Both Euler readings share eulerStart and yawRadians, which keeps yawDegrees equal to the y of
 * toEulerDegrees.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

float wrapDegrees(float d) {
    float r = std::fmod(d, 360.f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;  // keep 359.99998 from showing instead of 0
    return r;
}
}  // namespace

Vec3 safeNormalize(const Vec3& v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec3(0.f);
}

Vec2 safeNormalize(const Vec2& v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec2(0.f);
}

Quat angleAxis(float degrees, const Vec3& axis) {
    Vec3 n = safeNormalize(axis);
    if (n == Vec3(0.f)) return identityQuat();
    return glm::angleAxis(degrees * kDegToRad, n);
}

Quat fromEulerDegrees(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDegToRad, kRight);
    Quat qy = glm::angleAxis(d.y * kDegToRad, kUp);
    Quat qz = glm::angleAxis(d.z * kDegToRad, kForward);
    return qy * qx * qz;
}

namespace {
// The rotation's matrix and the sine of its pitch, the start of both Euler readings below.
struct EulerStart {
    glm::mat3 m;
    float sx;
    float at(int row, int col) const { return m[col][row]; }  // glm matrices are column-major
};

EulerStart eulerStart(const Quat& q) {
    // R = Ry * Rx * Rz.
    EulerStart e{glm::mat3_cast(glm::normalize(q)), 0.f};
    // Rounding can push the sine just past 1, where asin would give NaN.
    e.sx = std::clamp(-e.at(1, 2), -1.f, 1.f);
    return e;
}

float yawRadians(const EulerStart& e) {
    // Gimbal lock folds the roll into the yaw.
    return std::fabs(e.sx) < 0.99999f ? std::atan2(e.at(0, 2), e.at(2, 2)) : std::atan2(-e.at(2, 0), e.at(0, 0));
}
}  // namespace

Quat fromYawDegrees(float degrees) { return glm::angleAxis(degrees * kDegToRad, kUp); }

Vec3 toEulerDegrees(const Quat& q) {
    const EulerStart e = eulerStart(q);
    const float x = std::asin(e.sx);
    const float y = yawRadians(e);
    // The threshold must match the one in yawRadians: the roll may be dropped only where the yaw
    // has absorbed it.
    const float z = std::fabs(e.sx) < 0.99999f ? std::atan2(e.at(1, 0), e.at(1, 1)) : 0.f;
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

float yawDegrees(const Quat& q) { return wrapDegrees(yawRadians(eulerStart(q)) * kRadToDeg); }

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = safeNormalize(forward);
    if (z == Vec3(0.f)) return identityQuat();
    Vec3 x = safeNormalize(glm::cross(up, z));
    if (x == Vec3(0.f)) {
        // Looking straight along the up hint: pick any right vector perpendicular to it.
        x = safeNormalize(glm::cross(std::fabs(z.y) < 0.9f ? kUp : kRight, z));
    }
    // Recomputed from z and x, so the axes are perpendicular even when the up hint is not
    // perpendicular to forward.
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle: 0.7071 gives 45, doubled to 90 degrees.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.f);
    return 2.f * std::acos(d) * kRadToDeg;
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // Landing on the target prevents overshoot, and the epsilon test avoids dividing by a
    // near-zero length. Steps of 3 toward a target 10 away cover 3, 6, 9, then 10.
    if (len <= maxDelta || len < kEpsilon) return target;
    return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
