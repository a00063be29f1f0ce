#pragma once
// Where an object stands in the hierarchy: its index among its siblings at each level, from the
// top down. Comparing two paths puts objects in the order a depth-first walk of the tree meets
// them (a parent before its children, siblings in sibling order, roots in scene order) without
// walking the tree: the renderers order what is listed for them this way.

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;

// A path kept in a caller's pool of indices.
struct HierarchyPath {
    uint32_t at = 0;
    uint32_t length = 0;
};

// Appends to `pool` the path of chain.front(), where `chain` holds the object and then its
// ancestors up to a root (or to an ancestor the caller stops at, the paths then being from it).
HierarchyPath appendHierarchyPath(const Engine& engine, const std::vector<GameObject*>& chain,
                                  std::vector<uint32_t>& pool);

// Whether `a` comes before `b` in the walk; ties (the same object) are not before.
bool comesBefore(const std::vector<uint32_t>& pool, HierarchyPath a, HierarchyPath b);

// The component's place among its object's components.
uint32_t componentIndexOf(const Component& component);

}  // namespace engine
