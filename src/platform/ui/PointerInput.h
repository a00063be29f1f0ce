#pragma once
// The pointer model: fingers and the mouse, each a pointer id, in screen pixels (origin at the
// lower-left corner). A front end (the window, the test driver) reports down, move and up;
// this model hands them to the interface:
//   down - the top-most hit target under the point decides (UiRaycast): the nearest Selectable
//          on it or its ancestors takes the press when it can act; anything else that is hit
//          (a popup's backdrop, an element that cannot act) blocks it, and nothing beneath
//          hears it. The pointer then belongs to that element until it goes up.
//   move - while down, a drag for the element that took the press (a stick follows it). Past
//          kDragThreshold pixels from the press, an element that takes no drags gives the
//          pointer to its nearest ancestor that does (Selectable::takesDrags): a cancelled up
//          for the first, a down at the press point and the drag for the second.
//   up   - the release for that element, which tells it whether the point is still over it
//          (a button clicks only then).
//   cancel - the release without a click (the window lost the pointer).
// Several pointers are tracked at once (one finger on the stick, one on a button).
//
// Lifetime: a service of its Engine (PointerInput::of installs it on first use); the element
// that took a press is observed through a weak handle, so an element destroyed meanwhile
// simply hears nothing more.

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Engine;

class PointerInput {
public:
    struct Pointer {
        int id = 0;
        Vec2 position{0.f, 0.f};
        Vec2 pressPosition{0.f, 0.f};
        Ref<Selectable> target;  // empty when the press fell on nothing that can act
    };

    static constexpr float kDragThreshold = 10.f;  // pixels

    explicit PointerInput(Engine& engine) : engine_(engine) {}
    static PointerInput& of(Engine& engine);

    // The element that took the press, nothing when none did. A second down of a pointer that
    // is already down is taken as its up followed by the new down.
    Selectable* down(int pointerId, Vec2 screenPos);
    void move(int pointerId, Vec2 screenPos);
    void up(int pointerId, Vec2 screenPos);
    void cancel(int pointerId);
    void cancelAll();

    const Pointer* find(int pointerId) const;
    const std::vector<Pointer>& pointers() const { return pointers_; }

    // The Selectable that a press at this point would reach (it may be unable to act), nothing
    // when the top hit has none.
    Selectable* selectableAt(Vec2 screenPos) const;

private:
    void release(int pointerId, Vec2 screenPos, bool cancelled);
    // The ancestor a drag of `s` passes to, nothing when none takes drags.
    static Selectable* dragTakerAbove(const Selectable& s);

    Engine& engine_;
    std::vector<Pointer> pointers_;  // those that are down
};

}  // namespace engine
