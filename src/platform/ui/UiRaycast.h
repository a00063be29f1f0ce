#pragma once
// Pointer hits over every interface on screen. Root canvases are drawn in ascending sorting
// order (equal orders in scene order); inside a canvas, depth first in sibling order, a parent
// before its children. The top hit is the last drawn hit target whose screen rectangle holds
// the point inside the masks above it. Only graphics that are active, enabled and hit targets take part.
//
// Cost: one walk over the interface objects, each placed in O(depth).

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Screen.h"

namespace engine {

class Engine;
class Canvas;
class Graphic;

// Root canvases that are active, in draw order.
std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine);
// Hit targets in draw order.
std::vector<Graphic*> hitTargetsInDrawOrder(const Engine& engine);

// A hit target with the clip of the masks above it (RectMask), nothing when none clips it.
struct MaskedTarget {
    Graphic* graphic = nullptr;
    std::optional<Rect> clip;
};
std::vector<MaskedTarget> maskedTargetsInDrawOrder(const Engine& engine);

struct UiHit {
    Graphic* graphic = nullptr;
    Rect screenRect;
};

// `screenPoint` in pixels, origin at the lower-left corner of the screen.
std::optional<UiHit> raycastTop(const Engine& engine, Vec2 screenPoint);

}  // namespace engine
