/*
 * Resolves a rectangle by climbing to the root canvas and composing the placements on the way back
 * down. Each call repeats the climb, so a reader that needs several results should take one
 * placement and derive them from it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

// Bounded by the depth of the hierarchy.
ElementPlacement placeObject(const GameObject& obj) {
    const auto* canvas = obj.getComponent<Canvas>();
    // Only a root canvas ends the climb; an object with a nested canvas is laid out like an
    // ordinary element.
    if (canvas && canvas->isRootCanvas()) {
        Vec2 size = canvas->size();
        return ElementPlacement{Rect{0, 0, size.x, size.y}, RectMapping{}, const_cast<Canvas*>(canvas)};
    }
    ElementPlacement parent;
    if (obj.parent()) parent = placeObject(*obj.parent());
    const auto* rt = obj.getComponent<RectTransform>();
    if (!rt) return parent;  // a plain object passes its parent's rectangle through
    const RectAnchoring& layout = rt->layout();
    Vec2 parentSize{parent.local.width, parent.local.height};
    Vec3 scale = obj.transform().localScale();
    Vec2 pivot = pivotInParent(parent.local, layout);
    // The child's own scale goes into the map and not into its local rectangle, so it also scales
    // everything below it.
    return ElementPlacement{localRect(layout, parentSize), parent.toCanvas.compose(childMapping(pivot, {scale.x, scale.y})),
                            parent.canvas};
}

}  // namespace

ElementPlacement RectTransform::placement() const { return placeObject(gameObject()); }

Rect RectTransform::canvasRect() const {
    ElementPlacement p = placement();
    return p.toCanvas.apply(p.local);
}

Rect RectTransform::screenRect() const {
    ElementPlacement p = placement();
    float factor = p.canvas ? p.canvas->scaleFactor() : 1.f;
    // With a scale factor of 2, a canvas rectangle at (10, 5) sized 100 by 40 becomes (20, 10)
    // sized 200 by 80.
    return RectMapping{{0, 0}, {factor, factor}}.apply(p.toCanvas.apply(p.local));
}

}  // namespace engine
