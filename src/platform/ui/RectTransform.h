#pragma once
// The rectangle of an interface object. The layout is computed on demand from the fields of
// this object and its ancestors (nothing is cached, so a change is seen at once by every
// reader, a renderer included). The Transform's local position is not used for rectangles;
// its local scale (x, y) scales the rectangle about its pivot. Sibling order is the object's
// order among its parent's children: later siblings are drawn above earlier ones.

#include "platform/core/Component.h"
#include "platform/ui/RectLayout.h"

namespace engine {

class Canvas;

// Where an element is: its local rectangle (relative to its pivot) and the map from its local
// coordinates to its root canvas's (canvas units, origin at the lower-left corner).
struct ElementPlacement {
    Rect local;
    RectMapping toCanvas;
    Canvas* canvas = nullptr;  // the root canvas, nullptr when the element is under none
};

class RectTransform : public Component {
public:
    RectAnchoring& layout() { return layout_; }
    const RectAnchoring& layout() const { return layout_; }

    void setAnchors(Vec2 min, Vec2 max) {
        layout_.anchorMin = min;
        layout_.anchorMax = max;
    }
    void setPivot(Vec2 p) { layout_.pivot = p; }
    void setAnchoredPosition(Vec2 p) { layout_.anchoredPosition = p; }
    void setSizeDelta(Vec2 s) { layout_.sizeDelta = s; }
    Vec2 offsetMin() const { return layout_.offsetMin(); }
    Vec2 offsetMax() const { return layout_.offsetMax(); }
    void setOffsetMin(Vec2 v) { layout_.setOffsetMin(v); }
    void setOffsetMax(Vec2 v) { layout_.setOffsetMax(v); }
    void stretchToFill() { layout_.stretchToFill(); }

    ElementPlacement placement() const;
    // Local rectangle, relative to the pivot, in the element's own units.
    Rect rect() const { return placement().local; }
    // In the root canvas's units.
    Rect canvasRect() const;
    // In screen pixels (canvas units times the canvas's scale factor).
    Rect screenRect() const;

private:
    RectAnchoring layout_;
};

}  // namespace engine
