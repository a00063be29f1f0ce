#pragma once
// Weak identity of scene objects: a slot index plus a generation counter.
// The slot table is process-wide (shared by every Engine), so an id taken in one
// test or engine can always be checked safely later: it reads empty once its
// object is destroyed, even after the engine itself is gone.

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = never valid

    bool valid() const { return generation != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

namespace detail {
// Registers `obj` and returns its id. Lifetime: until releaseObjectSlot.
ObjectId acquireObjectSlot(GameObject* obj);
void releaseObjectSlot(ObjectId id);

struct ObjectSlot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
};
// The slot table, main thread only like every scene object; slot 0 is never handed out.
// Constant-initialised (empty), so it is there before any static that makes an object.
extern std::vector<ObjectSlot> g_objectSlots;
// Counts every release: a holder of many ids that saw the same count before knows none of them
// has died since.
extern uint64_t g_objectReleases;

// nullptr when the id is stale. Inline: every weak handle and timer asks, many times a frame.
inline GameObject* resolveObject(ObjectId id) {
    if (id.index == 0 || id.index >= g_objectSlots.size()) return nullptr;
    const ObjectSlot& slot = g_objectSlots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}
}  // namespace detail

}  // namespace engine
