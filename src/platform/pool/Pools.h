#pragma once
// The named object pools of an Engine ("GamePlayPools_Player", ...).
// Lifetime: a service of its Engine (Pools::of installs it on first use); pools live until
// the engine ends and are never removed, as the copies they hand out are never destroyed.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/pool/ObjectPool.h"

namespace engine {

class Pools {
public:
    explicit Pools(Engine& engine) : engine_(engine) {}
    static Pools& of(Engine& engine);
    static Pools& current();

    // Makes the pool, or returns the existing one of that name (its templates unchanged,
    // logged when they differ).
    ObjectPool& create(std::string name, std::vector<PoolTemplate> templates);
    ObjectPool* find(std::string_view name) const;
    // Like find, but a missing pool is logged.
    ObjectPool* get(std::string_view name) const;

private:
    Engine& engine_;
    std::vector<std::unique_ptr<ObjectPool>> pools_;
};

}  // namespace engine
