#pragma once
// A heap of blocks kept by size, for memory that is made and freed again and again during
// play: the physics backend's own objects (its tree's nodes come and go as pooled colliders are
// put away and taken out again) and the frames of tasks (a top-up of the pick-ups starts a few
// every five seconds). A freed block waits in the list of its size for the next request of that
// size, so once a match has reached its high-water mark nothing here asks the standard heap.
//
// Process-wide: the physics backend's hook is, and a task may end after its engine. Used on
// the main thread; it takes a lock all the same, so a use elsewhere is safe. Small blocks (up
// to 1 KiB with alignment up to 16) come from 64 KiB slabs kept for the life of the process;
// larger ones and larger alignments come one by one from the standard heap. At exit the slabs
// go back if every block has been freed; if some are still held (a leak), the slabs are let go
// of, so the leak checker reports them. Under the address sanitizer a free block is poisoned.

#include <cstddef>

namespace engine {

class BlockHeap {
public:
    // Never null (throws std::bad_alloc as new does); aligned to max(alignment, 16).
    static void* allocate(size_t size, int alignment = 16);
    // Takes a block allocate gave (null: nothing to do).
    static void release(void* block);
    // Blocks handed out and not yet freed (all sizes); for tests.
    static size_t liveBlocks();
};

}  // namespace engine
