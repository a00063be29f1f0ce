/*
 * Compares the element's rectangle with its parent's and applies one uniform scale; without both
 * rectangles nothing changes.
 */
#include "ui/layout/ScaleToFitParent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace duvuzev {

// For 400 by 300 in a room of 316 by 316 with margin 8, the axes give 0.75 and 1; the smaller
// wins, so both sides fit. A size of zero or less returns 1 before it can divide.
float ScaleToFitParent::FitScale(engine::Vec2 size, engine::Vec2 room, float margin) {
    if (size.x <= 0.f || size.y <= 0.f) return 1.f;
    const float sx = (room.x - 2.f * margin) / size.x;
    const float sy = (room.y - 2.f * margin) / size.y;
    // A parent without room yet (laid out later) leaves the element as built.
    if (sx <= 0.f || sy <= 0.f) return 1.f;
    return std::min({1.f, sx, sy});
}

void ScaleToFitParent::Apply() {
    engine::GameObject* parent = gameObject().parent();
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    auto* parentRt = parent ? parent->getComponent<engine::RectTransform>() : nullptr;
    if (!rt || !parentRt) return;
    const engine::Rect own = rt->rect();
    const engine::Rect room = parentRt->rect();
    const float s = FitScale({own.width, own.height}, {room.width, room.height}, margin);
    const engine::Vec3 now = transform().localScale();
    // This runs every frame, so the transform is written only when the scale differs.
    if (now.x != s || now.y != s) transform().setLocalScale({s, s, 1.f});
}

}  // namespace duvuzev
