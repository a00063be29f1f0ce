#include "platform/ui/UiRaycast.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

void collectCanvases(const GameObject& obj, std::vector<Canvas*>& out) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    if (auto* c = obj.getComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        out.push_back(c);
        return;  // canvases below it are part of its drawing
    }
    for (GameObject* ch : obj.children()) collectCanvases(*ch, out);
}

void collectTargets(const GameObject& obj, std::vector<Graphic*>& out) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    for (Graphic* g : obj.getComponents<Graphic>())
        if (g->raycastTarget && g->isActiveAndEnabled()) out.push_back(g);
    for (GameObject* ch : obj.children()) collectTargets(*ch, out);
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine) {
    std::vector<Canvas*> out;
    for (GameObject* r : engine.roots()) collectCanvases(*r, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> hitTargetsInDrawOrder(const Engine& engine) {
    std::vector<Graphic*> out;
    for (Canvas* c : canvasesInDrawOrder(engine)) collectTargets(c->gameObject(), out);
    return out;
}

std::optional<UiHit> raycastTop(const Engine& engine, Vec2 screenPoint) {
    std::vector<Graphic*> targets = hitTargetsInDrawOrder(engine);
    std::vector<Rect> rects;
    std::vector<Graphic*> placed;
    rects.reserve(targets.size());
    for (Graphic* g : targets) {
        auto* rt = g->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        rects.push_back(rt->screenRect());
        placed.push_back(g);
    }
    auto top = topHit(rects, screenPoint);
    if (!top) return std::nullopt;
    return UiHit{placed[*top], rects[*top]};
}

}  // namespace engine
