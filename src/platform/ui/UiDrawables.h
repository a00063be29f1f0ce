#pragma once
// The interface elements there are to draw, each with its kind. An element is listed while it
// is enabled and its object is active in hierarchy: it adds itself in onEnable and leaves in
// onDisable (also before destruction), as colliders join the physics world. The window's
// renderer reads this list each frame instead of searching the object tree, and draws each
// entry by its kind; it puts the entries in the order it draws them (canvas order, then the
// hierarchy) itself, as sibling order can change without the elements knowing.
//
// A Selectable is listed even when it draws nothing of its own (kind None): its state tints
// the Image on its object.
//
// Lifetime: an engine service made on first use (UiDrawables::of); every element has left it
// before the engine frees its services. Main thread only.

#include <cstddef>
#include <vector>

namespace engine {

class Component;
class Engine;
class Selectable;

enum class UiDrawKind : unsigned char {
    None,        // a Selectable that draws nothing itself (a button, a stick, a list)
    Flat,        // a plain Graphic: a quad of its colour
    Image,
    Text,
    Picture,
    Video,
    Slider,
    Scrollbar,
    Toggle,
    InputField,
    Particle,
    ModelView,
};

class UiDrawables {
public:
    struct Entry {
        Component* element = nullptr;
        UiDrawKind kind = UiDrawKind::None;
        const Selectable* selectable = nullptr;  // set when the element is one
    };

    static UiDrawables& of(Engine& engine);
    // Called by the elements themselves (onEnable / onDisable).
    void add(Component& element, UiDrawKind kind, const Selectable* selectable = nullptr);
    void remove(const Component& element);

    // In no particular order (removal moves the last entry into the gap).
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// The elements' own registration, for the enable and disable hooks.
void listDrawable(Component& element, UiDrawKind kind, const Selectable* selectable = nullptr);
void unlistDrawable(const Component& element);

}  // namespace engine
