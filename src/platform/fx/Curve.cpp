/*
 * Evaluates a keyframed curve by cubic Hermite interpolation, holding the end values outside its
 * range. The constructor and addKey keep keys_ sorted by time, which the binary search in evaluate
 * needs.
 */
#include "platform/fx/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times stay in the given order, just as addKey inserts after its
    // equals.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}}); }

void Curve::addKey(const Keyframe& key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float Curve::evaluate(float t) const {
    if (keys_.empty()) return 0.f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // NaN must leave here: it would pass both comparisons and make the search return end().
    if (std::isnan(t) || t <= first.time) return first.value;
    if (t >= last.time) return last.value;

    // First key strictly after t; the span is [k0, k1) with k0.time <= t < k1.time.
    const auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    // An infinite tangent makes a step: k0's value holds until k1.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // easeInOut(0, 0, 1, 10) at 0.25 has h01 = 0.15625, giving 1.5625.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
