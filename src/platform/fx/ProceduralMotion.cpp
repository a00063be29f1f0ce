/*
 * Computes a drawing pose from an animator's parameters, states and play counts. motionPose finds
 * the animator and hands over to one function per style, which starts from a neutral pose. What
 * must last between calls lives in the caller's MotionClock: starts are noticed by comparing with
 * the previous call, so each motion needs its own clock, passed in every frame.
 */
#include "platform/fx/ProceduralMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/fx/Animator.h"

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;

bool flag(const Animator* a, const std::string& name) {
    return a && !name.empty() && a->hasParameter(name) && a->getBool(name);
}

// A turn about the model's own x axis (a lean: positive tips the top forward, towards +z).
Mat4 lean(float degrees) { return glm::rotate(Mat4(1.f), glm::radians(degrees), Vec3(1.f, 0.f, 0.f)); }

MotionPose figure(const ProceduralMotion& m, const Animator* a, MotionClock& c, double time) {
    MotionPose p;
    // Keeps the divisions by w finite for a weight of 0 or less.
    const float w = std::max(m.weight, 0.1f);
    // Wrapped while still a double, so the sines keep their precision in long sessions. At weight
    // 1 the wrap is seamless: 1000 s hold 1200 sway cycles and 450 breaths.
    const auto t = static_cast<float>(std::fmod(time, 1000.0));
    if (a && !m.attackState.empty()) {
        const int plays = a->playCount(m.attackLayer);
        // Comparing counts restarts the recoil when the same state is played again; the first
        // call, at -1, only records the count.
        if (c.attackPlays >= 0 && plays != c.attackPlays && a->currentState(m.attackLayer) == m.attackState)
            c.attackAt = time;
        c.attackPlays = plays;
    }
    float rise = 0.f, tilt = 0.f, roll = 0.f;
    Vec3 stretch(1.f);
    if (flag(a, m.dashParameter)) {
        tilt = 22.f;
        stretch = {0.9f, 0.88f, 1.2f};
        rise = 0.06f;
    } else if (flag(a, m.movingParameter)) {
        const float stepRate = 2.4f / w;  // strides a second
        rise = std::abs(std::sin(t * kTau * stepRate * 0.5f)) * 0.14f * w;
        tilt = 9.f;
        roll = std::sin(t * kTau * stepRate * 0.5f) * 5.f;
    } else {
        const float breath = 0.5f + 0.5f * std::sin(t * kTau * 0.45f / w);
        stretch = {1.f, 1.f + 0.025f * breath, 1.f};
    }
    // The recoil of a shot: a kick back that settles in a fifth of a second.
    const float since = static_cast<float>(time - c.attackAt);
    float kick = 0.f;
    if (since >= 0.f && since < 0.2f) kick = 1.f - since / 0.2f;
    tilt -= 14.f * kick;
    Mat4 local = glm::translate(Mat4(1.f), Vec3(0.f, rise, -0.12f * kick));
    local = local * lean(tilt) * glm::rotate(Mat4(1.f), glm::radians(roll), Vec3(0.f, 0.f, 1.f));
    // The stretch acts first, along the model's own axes, then roll, lean and shift.
    p.local = glm::scale(local, stretch);
    return p;
}

MotionPose corpse(const ProceduralMotion& m, const Animator* a, MotionClock& c, double time) {
    MotionPose p;
    if (!a || m.deadState.empty()) return p;
    const int plays = a->playCount(m.deadLayer);
    // A clock still at -1 takes a count of 0 or more as new, so a body first drawn already dead
    // falls from the start.
    if (plays != c.deadPlays) {
        c.deadPlays = plays;
        c.deadAt = time;
    }
    const bool dying = a->currentState(m.deadLayer) == m.deadState;
    const float since = dying ? static_cast<float>(time - c.deadAt) : 0.f;
    // Standing (turned up by 90 degrees about its heel) to flat in 0.4 s, falling faster and
    // faster; flat for a second and a half; then gone over a second.
    const float fall = std::clamp(since / 0.4f, 0.f, 1.f);
    // After 0.2 s fall is 0.5 and upright 0.75, a turn of 67.5 degrees.
    const float upright = dying ? 1.f - fall * fall : 1.f;
    p.local = glm::translate(Mat4(1.f), m.pivot) * lean(-90.f * upright) * glm::translate(Mat4(1.f), -m.pivot);
    // Opaque up to 1.9 s, half gone at 2.4 s, invisible from 2.9 s.
    p.alpha = std::clamp(1.f - (since - 1.9f) / 1.f, 0.f, 1.f);
    return p;
}

MotionPose liftoff(const ProceduralMotion& m, const Animator* a, MotionClock& c, double time) {
    MotionPose p;
    const bool on = flag(a, m.launchParameter);
    // Only the change from off to on stamps the start; switching off drops the pose back to
    // neutral at once.
    if (on && !c.launched) c.launchedAt = time;
    c.launched = on;
    if (!on) return p;
    const float k = std::clamp(static_cast<float>(time - c.launchedAt) / std::max(m.riseSeconds, 0.01f), 0.f, 1.f);
    // Squared for a slow start: with riseHeight 90, k = 0.5 gives 22.5.
    const float height = m.riseHeight * k * k;
    const float shake = std::sin(static_cast<float>(time) * kTau * 9.f) * 1.5f * (1.f - k);
    p.local = glm::translate(Mat4(1.f), Vec3(0.f, height, 0.f)) *
              glm::rotate(Mat4(1.f), glm::radians(shake), Vec3(0.f, 0.f, 1.f));
    p.cameraLift = Vec3(0.f, height * m.cameraShare, 0.f);
    return p;
}

}  // namespace

Animator* ProceduralMotion::source() const {
    if (Animator* a = animator.get()) return a;
    return gameObject().getComponent<Animator>();
}

MotionPose motionPose(const ProceduralMotion& motion, MotionClock& clock, double time) {
    const Animator* a = motion.source();
    switch (motion.style) {
        case MotionStyle::Figure: return figure(motion, a, clock, time);
        case MotionStyle::Corpse: return corpse(motion, a, clock, time);
        case MotionStyle::Liftoff: return liftoff(motion, a, clock, time);
    }
    return {};
}

}  // namespace engine
