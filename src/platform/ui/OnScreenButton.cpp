/*
 * Tracks the ids of the pointers on the button and feeds the action until the last one lifts: with
 * 1 and 2 down, lifting 1 keeps it held.
 */
#include "platform/ui/OnScreenButton.h"

#include <algorithm>

namespace engine {

void OnScreenButton::onPointerDown(const PointerEventData& e) {
    if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) == pointers_.end()) pointers_.push_back(e.pointerId);
    actions().setButton(source(), action, true);
}

void OnScreenButton::onPointerUp(const PointerEventData& e) {
    auto it = std::find(pointers_.begin(), pointers_.end(), e.pointerId);
    if (it == pointers_.end()) return;  // let go already (gate closed, disabled)
    pointers_.erase(it);
    if (pointers_.empty()) actions().setButton(source(), action, false);
}

void OnScreenButton::releaseControl() {
    // With the ids forgotten, a later up from one of these pointers is ignored.
    pointers_.clear();
    actions().releaseSource(source());
}

}  // namespace engine
