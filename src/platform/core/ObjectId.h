#pragma once
// Weak identity of scene objects: a slot index plus a generation counter.
// The slot table is process-wide (shared by every Engine), so an id taken in one
// test or engine can always be checked safely later: it reads empty once its
// object is destroyed, even after the engine itself is gone.

#include <cstdint>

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
// nullptr when the id is stale.
GameObject* resolveObject(ObjectId id);
}  // namespace detail

}  // namespace engine
