/*
 * Replaces the backend's aligned allocate and free functions with two BlockHeap forwarders, once
 * per process.
 */
#include "platform/physics/PhysicsBackendHeap.h"

#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/core/BlockHeap.h"

namespace engine {

namespace {
void* backendAllocate(size_t size, int alignment) { return BlockHeap::allocate(size, alignment); }
void backendRelease(void* block) { BlockHeap::release(block); }
}  // namespace

void PhysicsBackendHeap::install() {
    static std::once_flag once;
    // Both are swapped together; a block allocated earlier would be released to BlockHeap, which
    // never issued it.
    std::call_once(once, [] { btAlignedAllocSetCustomAligned(&backendAllocate, &backendRelease); });
}

}  // namespace engine
