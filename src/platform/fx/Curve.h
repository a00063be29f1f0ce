#pragma once
// A curve from float to float given by keyframes with tangents (cubic Hermite between
// neighbouring keys). Read outside its keys it is clamped: before the first key it gives
// the first key's value, after the last key the last key's value. An infinite tangent on
// either side of a span makes that span a step that holds the left key's value.
// Lifetime: plain value.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;   // slope arriving at this key (value per unit of time)
    float outTangent = 0.f;  // slope leaving it
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line between two keys.
    static Curve linear(float t0, float v0, float t1, float v1);
    // An S between two keys: flat at both ends.
    static Curve easeInOut(float t0, float v0, float t1, float v1);

    // Keeps the keys sorted by time; a key at an existing time goes after it.
    void addKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // 0 for a curve without keys. A NaN input reads as the first key.
    float evaluate(float t) const;
    float operator()(float t) const { return evaluate(t); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
