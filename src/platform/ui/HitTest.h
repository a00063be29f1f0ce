#pragma once
// Hit-testing math: which rectangle a point falls on. Callers list candidates in draw order
// (first drawn first), so the last one that contains the point is the one on top.

#include <cstddef>
#include <optional>
#include <span>

#include "platform/core/Math.h"
#include "platform/core/Screen.h"

namespace engine {

// Edges count as inside. A rectangle without area (width or height <= 0, or NaN) is never hit.
bool rectContains(const Rect& r, Vec2 point);

// Index of the top-most rectangle containing the point, nothing when none does.
std::optional<size_t> topHit(std::span<const Rect> inDrawOrder, Vec2 point);

}  // namespace engine
