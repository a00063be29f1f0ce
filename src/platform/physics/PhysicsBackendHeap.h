#pragma once
// Routes the physics backend's own allocations (its tree nodes, shapes, objects and their
// arrays) through the engine's BlockHeap. The backend's bounding-volume tree keeps a single
// spare node, while putting a leaf back takes two; so each time a pooled pick-up, effect or
// projectile was taken out of its pool, its collider's leaf made a node on the heap (and its
// return freed one). From the block heap's lists by size they come back without an allocation.
// The trees are built exactly as before (only the memory differs), so seeded runs replay the same.
//
// Process-wide, as the backend's hook is: install() must run before any backend object exists
// (the collision world calls it first thing); calls after the first do nothing.

namespace engine {

class PhysicsBackendHeap {
public:
    static void install();
};

}  // namespace engine
