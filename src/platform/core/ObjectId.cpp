/*
 * Hands out and retires slots of the process-wide object table. Releasing a slot changes its
 * generation before the index goes back on the free list, so a reused index carries a different
 * generation and old ids stop matching.
 */
#include "platform/core/ObjectId.h"

#include <vector>

namespace engine::detail {

constinit std::vector<ObjectSlot> g_objectSlots;
constinit uint64_t g_objectReleases = 0;

namespace {
// Main thread only, like every scene object.
std::vector<uint32_t>& freeList() {
    static std::vector<uint32_t> f;
    return f;
}
}  // namespace

ObjectId acquireObjectSlot(GameObject* obj) {
    auto& s = g_objectSlots;
    if (s.empty()) s.emplace_back();  // slot 0, never handed out
    uint32_t index;
    if (!freeList().empty()) {
        index = freeList().back();
        freeList().pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].object = obj;
    return {index, s[index].generation};
}

void releaseObjectSlot(ObjectId id) {
    auto& s = g_objectSlots;
    // A second release of the same id fails the generation test, so it cannot put the index on the
    // free list twice.
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].object = nullptr;
    ++g_objectReleases;
    ++s[id.index].generation;
    // A counter that wraps from 4294967295 to 0 moves on to 1, because 0 marks an id as never
    // valid.
    if (s[id.index].generation == 0) s[id.index].generation = 1;
    freeList().push_back(id.index);
}

}  // namespace engine::detail
