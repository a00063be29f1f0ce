/*
 * Works per axis in two steps: the anchors select a region of the parent, then sizeDelta and
 * anchoredPosition size and shift the rectangle against it. RectMapping carries the result outward
 * from child to parent coordinates.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>

namespace engine {

Vec2 RectAnchoring::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 RectAnchoring::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.f) - pivot); }

void RectAnchoring::setOffsetMin(Vec2 value) {
    // With width 100, pivot 0.5 and position 0, the low offset is -50. Setting it to -30 gives a
    // delta of 20, width 80 and position 10, so the high offset stays at 50.
    Vec2 delta = value - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2(1.f) - pivot);
}

void RectAnchoring::setOffsetMax(Vec2 value) {
    Vec2 delta = value - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectAnchoring::stretchToFill() {
    anchorMin = Vec2(0.f);
    anchorMax = Vec2(1.f);
    setOffsetMin(Vec2(0.f));
    setOffsetMax(Vec2(0.f));
}

Vec2 rectMin(const Rect& r) { return {r.x, r.y}; }
Vec2 rectMax(const Rect& r) { return {r.x + r.width, r.y + r.height}; }
Vec2 rectCenter(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
Rect rectFromMinMax(Vec2 min, Vec2 max) { return Rect{min.x, min.y, max.x - min.x, max.y - min.y}; }

Vec2 rectSize(const RectAnchoring& layout, Vec2 parentSize) {
    // Anchors 0 to 1 in a parent 200 wide with a sizeDelta of -20 give 180; equal anchors make
    // sizeDelta the size itself.
    return (layout.anchorMax - layout.anchorMin) * parentSize + layout.sizeDelta;
}

Vec2 pivotInParent(const Rect& parent, const RectAnchoring& layout) {
    Vec2 origin = rectMin(parent);
    Vec2 size{parent.width, parent.height};
    Vec2 anchorLow = origin + layout.anchorMin * size;
    Vec2 anchorHigh = origin + layout.anchorMax * size;
    Vec2 reference = anchorLow + (anchorHigh - anchorLow) * layout.pivot;
    return reference + layout.anchoredPosition;
}

Rect rectInParent(const Rect& parent, const RectAnchoring& layout) {
    Vec2 size = rectSize(layout, {parent.width, parent.height});
    Vec2 low = pivotInParent(parent, layout) - size * layout.pivot;
    return Rect{low.x, low.y, size.x, size.y};
}

Rect localRect(const RectAnchoring& layout, Vec2 parentSize) {
    Vec2 size = rectSize(layout, parentSize);
    // The pivot is the origin here, so a width of 100 with pivot 0.5 runs from -50 to 50.
    Vec2 low = -size * layout.pivot;
    return Rect{low.x, low.y, size.x, size.y};
}

Rect RectMapping::apply(const Rect& r) const {
    Vec2 a = apply(rectMin(r));
    Vec2 b = apply(rectMax(r));
    return rectFromMinMax(glm::min(a, b), glm::max(a, b));
}

RectMapping RectMapping::compose(const RectMapping& inner) const {
    // Expands offset + scale * (inner.offset + inner.scale * p), which is why the inner offset is
    // scaled too.
    return RectMapping{offset + scale * inner.offset, scale * inner.scale};
}

}  // namespace engine
