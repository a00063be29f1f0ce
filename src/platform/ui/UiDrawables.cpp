/*
 * Keeps one flat list of the shown elements as an engine service. Listing creates the service when
 * needed, while unlisting only looks it up, so an element that leaves never creates one.
 */
#include "platform/ui/UiDrawables.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace engine {

UiDrawables& UiDrawables::of(Engine& engine) {
    if (UiDrawables* d = engine.findService<UiDrawables>()) return *d;
    return engine.addService<UiDrawables>();
}

void UiDrawables::add(Component& element, UiDrawKind kind, const Selectable* selectable) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.element == &element; });
    // A second add changes nothing; the kind recorded first stays until the element is removed.
    if (it != entries_.end()) return;
    entries_.push_back({&element, kind, selectable});
}

void UiDrawables::remove(const Component& element) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.element == &element; });
    if (it == entries_.end()) return;
    *it = entries_.back();
    // The last entry now fills the gap, so nothing is shifted: removing A from A, B, C leaves C,
    // B.
    entries_.pop_back();
}

void listDrawable(Component& element, UiDrawKind kind, const Selectable* selectable) {
    UiDrawables::of(element.engine()).add(element, kind, selectable);
}

void unlistDrawable(const Component& element) {
    if (UiDrawables* d = element.engine().findService<UiDrawables>()) d->remove(element);
}

}  // namespace engine
