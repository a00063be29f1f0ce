#pragma once
// The scene records there are to draw, each with its kind: render shapes and the effect records
// a window gives a look of its own (trails, particle systems, edge indicators). A record is
// listed while it is enabled and its object is active in hierarchy: it adds itself in onEnable
// and leaves in onDisable (also before destruction), as colliders join the physics world and
// interface elements the interface's list (UiDrawables). The window's scene renderer reads this
// list each frame instead of searching the object tree, and puts the records in hierarchy order
// itself (sibling order can change without the records knowing).
//
// Lifetime: an engine service made on first use (SceneDrawables::of); every record has left it
// before the engine frees its services. Main thread only.

#include <vector>

namespace engine {

class Component;
class Engine;

enum class SceneDrawKind : unsigned char { Shape, Trail, Particles, EdgeIndicator };

class SceneDrawables {
public:
    struct Entry {
        Component* record = nullptr;
        SceneDrawKind kind = SceneDrawKind::Shape;
    };

    static SceneDrawables& of(Engine& engine);
    // Called by the records themselves (onEnable / onDisable).
    void add(Component& record, SceneDrawKind kind);
    void remove(const Component& record);

    // In no particular order (removal moves the last entry into the gap).
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// The records' own registration, for the enable and disable hooks.
void listSceneDrawable(Component& record, SceneDrawKind kind);
void unlistSceneDrawable(const Component& record);

}  // namespace engine
