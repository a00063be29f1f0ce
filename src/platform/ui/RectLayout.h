#pragma once
// Layout math of rectangle placement: where a rectangle sits inside its parent's rectangle,
// given anchors, pivot, anchored position and size delta. Pure functions, no scene objects.
//
// Conventions: units are canvas units; y grows upward; an engine::Rect's (x, y) is its
// lower-left corner. Rectangles never rotate in this model (a renderer draws them axis-aligned).

#include "platform/core/Math.h"
#include "platform/core/Screen.h"

namespace engine {

// Placement of one rectangle relative to its parent. Anchors and pivot are fractions of the
// parent (anchors) and of the rectangle itself (pivot); they are not clamped, so overshooting
// anchors behave linearly.
struct RectAnchoring {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the pivot-weighted point of the anchor region.
    Vec2 anchoredPosition{0.f, 0.f};
    // Size minus the anchor region's size.
    Vec2 sizeDelta{100.f, 100.f};

    // Distance of the lower-left corner from the anchor region's lower-left corner,
    // and of the upper-right corner from its upper-right corner.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    // Move one corner and keep the other where it is (pivot and anchors unchanged).
    void setOffsetMin(Vec2 value);
    void setOffsetMax(Vec2 value);
    // Anchors over the whole parent with both offsets zero: covers the parent exactly.
    void stretchToFill();
};

Vec2 rectMin(const Rect& r);
Vec2 rectMax(const Rect& r);
Vec2 rectCenter(const Rect& r);
Rect rectFromMinMax(Vec2 min, Vec2 max);

// The rectangle's size for a parent of the given size.
Vec2 rectSize(const RectAnchoring& layout, Vec2 parentSize);
// Where the pivot lands, in the parent's coordinates.
Vec2 pivotInParent(const Rect& parent, const RectAnchoring& layout);
// The rectangle in the parent's coordinates (before the element's own scale).
Rect rectInParent(const Rect& parent, const RectAnchoring& layout);
// The rectangle relative to its own pivot: its local coordinates, in which children lay out.
Rect localRect(const RectAnchoring& layout, Vec2 parentSize);

// Axis-aligned map from an element's local coordinates to an outer space: p -> offset + scale * p.
struct RectMapping {
    Vec2 offset{0.f, 0.f};
    Vec2 scale{1.f, 1.f};

    Vec2 apply(Vec2 p) const { return offset + scale * p; }
    // A negative scale mirrors; the result is normalised to a positive width and height.
    Rect apply(const Rect& r) const;
    // Maps first through `inner`, then through this.
    RectMapping compose(const RectMapping& inner) const;
};

// The map from a child's local coordinates to its parent's, for a child whose pivot sits at
// `pivot` in the parent and which has the given local scale.
inline RectMapping childMapping(Vec2 pivot, Vec2 localScale) { return RectMapping{pivot, localScale}; }

}  // namespace engine
