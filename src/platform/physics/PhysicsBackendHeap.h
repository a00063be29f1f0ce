#pragma once
// Where the physics backend's own allocations come from: its tree nodes, shapes, objects and
// their arrays. The backend's bounding-volume tree keeps a single spare node, while putting a
// leaf back takes two; so each time a pooled pick-up, effect or projectile was taken out of its
// pool, its collider's leaf made a node on the heap (and its return freed one). This heap keeps
// freed blocks in lists by size and hands them out again: once a match has reached its
// high-water mark, the backend allocates nothing. The trees are built exactly as before (only
// the memory differs), so seeded runs replay the same.
//
// Process-wide, as the backend's allocation hook is: install() routes the backend through it,
// once, before any backend object exists (the collision world calls it first). The backend is
// used on the main thread; the heap takes a lock all the same, so a stray use elsewhere is safe.
// Blocks come from the standard heap in slabs (small sizes) or one by one (large sizes and
// alignments above 16) and are kept for the life of the process. At exit the slabs go back if
// every backend allocation has been freed; if some are still held (a leak), the slabs are let
// go of, so the leak checker reports them.

#include <cstddef>

namespace engine {

class PhysicsBackendHeap {
public:
    // Routes the backend's allocations here; calls after the first do nothing.
    static void install();

    // Blocks handed out and not yet freed (all sizes); for tests.
    static size_t liveBlocks();

    // The backend's hook, callable directly (the tests do).
    static void* allocate(size_t size, int alignment);
    static void release(void* block);
};

}  // namespace engine
