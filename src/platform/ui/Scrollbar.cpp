/*
 * Keeps size and value as fractions of the track and turns them into the handle's anchors when
 * there is a handle.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// std::clamp would let NaN through, so it is tested first.
float unit(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

void Scrollbar::setSize(float s) {
    size_ = unit(s);
    placeHandle();
}

void Scrollbar::setValue(float v, bool notify) {
    v = unit(v);
    if (v == value_) return;
    value_ = v;
    placeHandle();
    if (notify) onValueChanged.invoke(v);
}

void Scrollbar::setHandleRect(RectTransform* handle) {
    handle_ = handle;
    placeHandle();
}

RectTransform* Scrollbar::handleRect() const { return handle_.get(); }

void Scrollbar::placeHandle() {
    RectTransform* h = handle_.get();
    if (!h) return;
    // The handle travels only over the part it leaves free: size 0.2 and value 0.5 give anchors
    // 0.4 to 0.6.
    const float from = (1.f - size_) * value_;
    h->setAnchors({from, 0.f}, {from + size_, 1.f});
    h->setAnchoredPosition({0.f, 0.f});
}

}  // namespace engine
