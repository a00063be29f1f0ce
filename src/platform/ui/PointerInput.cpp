/*
 * Routes each pointer from its press to its release. down picks a target and records it in
 * pointers_, move sends drags to that target or hands the pointer to an ancestor, and up and
 * cancel both end in release. Handlers may call back into this object and change pointers_, so
 * entries are updated or removed before a handler runs, and no iterator is used after one.
 */
#include "platform/ui/PointerInput.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRaycast.h"

namespace engine {

PointerInput& PointerInput::of(Engine& engine) {
    if (PointerInput* p = engine.findService<PointerInput>()) return *p;
    return engine.addService<PointerInput>(engine);
}

Selectable* PointerInput::selectableAt(Vec2 screenPos) const {
    auto hit = raycastTop(engine_, screenPos);
    if (!hit) return nullptr;
    return hit->graphic->gameObject().getComponentInParent<Selectable>();
}

const PointerInput::Pointer* PointerInput::find(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return &p;
    return nullptr;
}

Selectable* PointerInput::down(int pointerId, Vec2 screenPos) {
    if (find(pointerId)) release(pointerId, screenPos, false);
    Selectable* s = selectableAt(screenPos);
    if (s && !s->canAct()) s = nullptr;  // blocked: it swallows the press
    // Recorded even without a target, so the pointer counts as down and its later moves and up are
    // matched to this press.
    pointers_.push_back(Pointer{pointerId, screenPos, screenPos, Ref<Selectable>(s)});
    if (s) s->onPointerDown(PointerEventData{pointerId, screenPos, screenPos});
    return s;
}

Selectable* PointerInput::dragTakerAbove(const Selectable& s) {
    // The search starts at the parent, nearest first, and passes over drag takers that cannot act
    // at the moment.
    for (GameObject* o = s.gameObject().parent(); o; o = o->parent())
        for (Selectable* c : o->getComponents<Selectable>())
            if (c->takesDrags() && c->canAct()) return c;
    return nullptr;
}

void PointerInput::move(int pointerId, Vec2 screenPos) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [pointerId](const Pointer& p) { return p.id == pointerId; });
    if (it == pointers_.end()) return;
    it->position = screenPos;
    const Vec2 press = it->pressPosition;
    Selectable* s = it->target.get();
    if (!s) return;
    if (!s->takesDrags() && glm::length(screenPos - press) > kDragThreshold) {
        if (Selectable* taker = dragTakerAbove(*s)) {
            // The new owner is stored before either handler runs, since the iterator may be
            // invalid once they do.
            it->target = Ref<Selectable>(taker);
            PointerEventData lost{pointerId, screenPos, press};
            lost.cancelled = true;
            s->onPointerUp(lost);
            // The new target is pressed at the original point, so the drag that follows gives it
            // the whole distance, including the part before the threshold.
            taker->onPointerDown(PointerEventData{pointerId, press, press});
            s = taker;
        }
    }
    s->onPointerDrag(PointerEventData{pointerId, screenPos, press});
}

void PointerInput::up(int pointerId, Vec2 screenPos) { release(pointerId, screenPos, false); }

void PointerInput::cancel(int pointerId) {
    if (const Pointer* p = find(pointerId)) release(pointerId, p->position, true);
}

void PointerInput::cancelAll() {
    while (!pointers_.empty()) cancel(pointers_.front().id);
}

void PointerInput::release(int pointerId, Vec2 screenPos, bool cancelled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [pointerId](const Pointer& p) { return p.id == pointerId; });
    if (it == pointers_.end()) return;
    Pointer p = *it;
    pointers_.erase(it);  // first, so a handler that presses again starts clean
    Selectable* s = p.target.get();
    if (!s) return;
    PointerEventData e{pointerId, screenPos, p.pressPosition};
    e.cancelled = cancelled;
    // A fresh hit test decides this, so an element covered since the press does not count as
    // released over.
    e.releasedOverTarget = !cancelled && selectableAt(screenPos) == s;
    s->onPointerUp(e);
}

}  // namespace engine
