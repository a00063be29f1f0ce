/*
 * Finds the graphic under a point by flattening the active canvases into one list in paint order
 * and asking topHit for the winner. The object tree is walked afresh on each query, so nothing is
 * cached between calls. Masks travel down the recursion as a clip rectangle, which raycastTop
 * applies when it builds the rectangles.
 */
#include "platform/ui/UiRaycast.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

void collectCanvases(const GameObject& obj, std::vector<Canvas*>& out) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    // A disabled canvas does not end the walk, so an enabled canvas below it is still collected as
    // a root of its own.
    if (auto* c = obj.getComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        out.push_back(c);
        return;  // canvases below it are part of its drawing
    }
    for (GameObject* ch : obj.children()) collectCanvases(*ch, out);
}

// `clip`: the masks above narrow what a target can be hit at.
void collectTargets(const GameObject& obj, std::vector<MaskedTarget>& out, const std::optional<Rect>& outer) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    // This one clip serves both the object's own graphics and its children.
    const std::optional<Rect> clip = RectMask::clipBelow(obj, outer);
    for (Graphic* g : obj.getComponents<Graphic>())
        if (g->raycastTarget && g->isActiveAndEnabled()) out.push_back({g, clip});
    for (GameObject* ch : obj.children()) collectTargets(*ch, out, clip);
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine) {
    std::vector<Canvas*> out;
    for (GameObject* r : engine.roots()) collectCanvases(*r, out);
    // The sort must be stable to keep scene order among equals: A, B, C with orders 1, 0, 1 come
    // out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<MaskedTarget> maskedTargetsInDrawOrder(const Engine& engine) {
    std::vector<MaskedTarget> out;
    for (Canvas* c : canvasesInDrawOrder(engine)) collectTargets(c->gameObject(), out, std::nullopt);
    return out;
}

std::vector<Graphic*> hitTargetsInDrawOrder(const Engine& engine) {
    std::vector<Graphic*> out;
    for (const MaskedTarget& t : maskedTargetsInDrawOrder(engine)) out.push_back(t.graphic);
    return out;
}

std::optional<UiHit> raycastTop(const Engine& engine, Vec2 screenPoint) {
    std::vector<MaskedTarget> targets = maskedTargetsInDrawOrder(engine);
    std::vector<Rect> rects;
    std::vector<Graphic*> placed;
    rects.reserve(targets.size());
    for (const MaskedTarget& t : targets) {
        auto* rt = t.graphic->gameObject().getComponent<RectTransform>();
        // Skipping before either push keeps `rects` and `placed` the same length, so the index
        // from topHit fits both.
        if (!rt) continue;
        // Outside its masks a target is not there: the part left is what can be hit.
        rects.push_back(t.clip ? intersectRects(rt->screenRect(), *t.clip) : rt->screenRect());
        placed.push_back(t.graphic);
    }
    auto top = topHit(rects, screenPoint);
    if (!top) return std::nullopt;
    // The rectangle handed back is the one left after clipping, not the element's full one.
    return UiHit{placed[*top], rects[*top]};
}

}  // namespace engine
