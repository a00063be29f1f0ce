#include "platform/core/ObjectId.h"

#include <vector>

namespace engine::detail {

namespace {
struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
};
// Main thread only, like every scene object.
std::vector<Slot>& slots() {
    static std::vector<Slot> s(1);  // slot 0 is never handed out
    return s;
}
std::vector<uint32_t>& freeList() {
    static std::vector<uint32_t> f;
    return f;
}
}  // namespace

ObjectId acquireObjectSlot(GameObject* obj) {
    auto& s = slots();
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
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].object = nullptr;
    ++s[id.index].generation;
    if (s[id.index].generation == 0) s[id.index].generation = 1;
    freeList().push_back(id.index);
}

GameObject* resolveObject(ObjectId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine::detail
