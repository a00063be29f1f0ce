/*
 * Shapes a run's progress with closed-form curves: the input is clamped, both ends are answered
 * directly, and a switch picks the formula for what lies strictly between. Power and bounce curves
 * go through the file-local helpers, and the other bounces are mirrored or halved from the out
 * bounce. Results depend on the arguments alone. The name lookup is separate and relies on the
 * order of the enumerators.
 */
#include "platform/fx/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float outPow(float t, int p) { return 1.f - std::pow(1.f - t, static_cast<float>(p)); }
// The factor 2^(p-1) brings the first half to 0.5 at t = 0.5, where the mirrored second half takes
// over. For p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float inOutPow(float t, int p) {
    return t < 0.5f ? std::pow(2.f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                    : 1.f - std::pow(-2.f * t + 2.f, static_cast<float>(p)) / 2.f;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // The end points are exact for every curve, so a finished run lands on its target.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine: return std::sin(t * kPi / 2.f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad: return inPow(t, 2);
        case Ease::OutQuad: return outPow(t, 2);
        case Ease::InOutQuad: return inOutPow(t, 2);
        case Ease::InCubic: return inPow(t, 3);
        case Ease::OutCubic: return outPow(t, 3);
        case Ease::InOutCubic: return inOutPow(t, 3);
        case Ease::InQuart: return inPow(t, 4);
        case Ease::OutQuart: return outPow(t, 4);
        case Ease::InOutQuart: return inOutPow(t, 4);
        case Ease::InQuint: return inPow(t, 5);
        case Ease::OutQuint: return outPow(t, 5);
        case Ease::InOutQuint: return inOutPow(t, 5);
        // At t = 0 this would give 2^-10, about 0.001, so the early return is what makes the start
        // exact.
        case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
        // Negative while t is below kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088.
        case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // Halving each half would also halve its overshoot; the larger constant keeps it near
            // 0.1, as in InBack.
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (4.f * t * t * ((c + 1.f) * 2.f * t - c)) / 2.f
                            : ((2.f * t - 2.f) * (2.f * t - 2.f) * ((c + 1.f) * (t * 2.f - 2.f) + c) + 2.f) / 2.f;
        }
        case Ease::InElastic: {
            // One swing takes 0.3 of the run, and the phase puts a crest at t = 1, so the curve
            // ends on 1.
            constexpr float c = 2.f * kPi / 3.f;
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.f * kPi / 3.f;
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c) + 1.f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.f * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                            : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
        }
        case Ease::InBounce: return 1.f - outBounce(1.f - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
    }
    return t;
}

std::string_view toString(Ease ease) {
    // Indexed by the enumerator's number, so a new ease needs its name at the same position here.
    static constexpr std::string_view kNames[] = {
        "Linear",     "InSine",      "OutSine",      "InOutSine",  "InQuad",     "OutQuad",
        "InOutQuad",  "InCubic",     "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",
        "InOutQuart", "InQuint",     "OutQuint",     "InOutQuint", "InExpo",     "OutExpo",
        "InOutExpo",  "InCirc",      "OutCirc",      "InOutCirc",  "InBack",     "OutBack",
        "InOutBack",  "InElastic",   "OutElastic",   "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce",
    };
    const auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace engine
