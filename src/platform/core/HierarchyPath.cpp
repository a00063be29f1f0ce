/*
 * Writes sibling indices into a shared pool and compares two such runs like words in a dictionary.
 * A path is a snapshot: reordering siblings or reparenting makes it stale.
 */
#include "platform/core/HierarchyPath.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

HierarchyPath appendHierarchyPath(const Engine& engine, const std::vector<GameObject*>& chain,
                                  std::vector<uint32_t>& pool) {
    const HierarchyPath path{static_cast<uint32_t>(pool.size()), static_cast<uint32_t>(chain.size())};
    // The chain ends at the top, so going backward writes the topmost index first: child 0 of root
    // 2 gives 2, 0.
    for (size_t i = chain.size(); i-- > 0;) {
        const GameObject* o = chain[i];
        const auto& siblings = o->parent() ? o->parent()->children() : engine.roots();
        pool.push_back(static_cast<uint32_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
    }
    return path;
}

bool comesBefore(const std::vector<uint32_t>& pool, HierarchyPath a, HierarchyPath b) {
    const uint32_t* pa = pool.data() + a.at;
    const uint32_t* pb = pool.data() + b.at;
    const uint32_t n = std::min(a.length, b.length);
    for (uint32_t i = 0; i < n; ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i];
    // When one path is a prefix of the other, the ancestor is the shorter: {2} precedes {2, 0}.
    return a.length < b.length;
}

uint32_t componentIndexOf(const Component& component) {
    const auto& comps = component.gameObject().components();
    const auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& c) { return c.get() == &component; });
    return static_cast<uint32_t>(it - comps.begin());
}

}  // namespace engine
