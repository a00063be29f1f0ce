#pragma once
// How the interface's own widgets look: the colours the renderer draws the parts of a slider,
// a scroll bar, a toggle and an input field with, and the tint a selectable's state gives the
// Image on its object. Kept apart from the draw code, which only places the parts.

#include <algorithm>

#include "platform/core/Math.h"

namespace engine::uistyle {

constexpr Vec4 kTrack{0.f, 0.f, 0.f, 0.35f};             // behind a slider's fill and a bar's handle
constexpr Vec4 kSliderFill{0.36f, 0.80f, 0.42f, 1.f};
constexpr Vec4 kScrollHandle{0.30f, 0.85f, 0.36f, 1.f};
constexpr Vec4 kToggleFrame{1.f, 1.f, 1.f, 0.9f};
constexpr Vec4 kToggleOn{0.30f, 0.78f, 0.36f, 1.f};
constexpr Vec4 kToggleOff{0.25f, 0.25f, 0.28f, 1.f};
constexpr Vec4 kFieldText{0.10f, 0.10f, 0.14f, 1.f};

// A selectable's state, as a multiplier of its Image's colour.
constexpr Vec4 kTintDisabled{0.55f, 0.55f, 0.55f, 1.f};
constexpr Vec4 kTintPressed{0.80f, 0.80f, 0.80f, 1.f};
constexpr Vec4 kTintHovered{1.10f, 1.10f, 1.10f, 1.f};
constexpr Vec4 kTintNormal{1.f, 1.f, 1.f, 1.f};

// `color` tinted: each channel multiplied and kept at most 1, alpha as it was.
inline Vec4 tinted(Vec4 color, Vec4 tint) {
    return {std::min(color.r * tint.r, 1.f), std::min(color.g * tint.g, 1.f), std::min(color.b * tint.b, 1.f), color.a};
}

}  // namespace engine::uistyle
