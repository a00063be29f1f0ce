#pragma once
// Easing curves of the tweens: maps the elapsed fraction t in [0, 1] of a run to the
// blend factor of its value. Every curve gives 0 at t = 0 and 1 at t = 1; Back and
// Elastic overshoot in between. t outside [0, 1] is clamped first.
//
// The default ease of a tween is OutQuad (fast start, gentle stop): what a move that
// names no ease (the roulette's icons) gets. Counters, fills and the camera pass Linear.

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t);
std::string_view toString(Ease ease);

}  // namespace engine
