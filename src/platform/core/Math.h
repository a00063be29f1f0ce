#pragma once
// Vector conventions of the whole game: y up, +z forward, +x right.
// Euler angles are in degrees and applied z, then x, then y (q = qy * qx * qz).
// Every normalisation of a zero vector gives zero, never NaN.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kEpsilon = 1e-5f;
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

inline Quat identityQuat() { return Quat(1.f, 0.f, 0.f, 0.f); }

Vec3 safeNormalize(const Vec3& v);
Vec2 safeNormalize(const Vec2& v);

// Rotation from Euler angles in degrees (z, then x, then y).
Quat fromEulerDegrees(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 toEulerDegrees(const Quat& q);
// fromEulerDegrees({0, degrees, 0}) without the two turns by zero (the same rotation).
Quat fromYawDegrees(float degrees);
// toEulerDegrees(q).y, to the last bit, without working out the other two (a character turns
// every frame by its yaw alone).
float yawDegrees(const Quat& q);

// Turns +z toward `forward` with `up` as the up hint; a zero direction gives identity.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
Quat angleAxis(float degrees, const Vec3& axis);
// Angle between two rotations in degrees.
float angleBetween(const Quat& a, const Quat& b);

float distance(const Vec3& a, const Vec3& b);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);  // t clamped
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);

}  // namespace engine
