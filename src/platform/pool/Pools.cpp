/*
 * Keeps one list of pools per engine and finds them by name. The first create for a name makes the
 * pool, and later calls for that name get the same one back.
 */
#include "platform/pool/Pools.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace engine {

Pools& Pools::of(Engine& engine) {
    if (Pools* p = engine.findService<Pools>()) return *p;
    return engine.addService<Pools>(engine);
}

Pools& Pools::current() { return of(Engine::current()); }

ObjectPool& Pools::create(std::string name, std::vector<PoolTemplate> templates) {
    if (ObjectPool* existing = find(name)) {
        for (const PoolTemplate& t : templates) {
            if (!existing->hasTemplate(t.name)) {
                engine_.log().error(fmt::format("Pools / Create / {} exists already without template \"{}\"", name, t.name));
            }
        }
        return *existing;
    }
    // Each pool is a heap object of its own, so references handed out earlier stay valid when the
    // list grows.
    pools_.push_back(std::make_unique<ObjectPool>(engine_, std::move(name), std::move(templates)));
    return *pools_.back();
}

ObjectPool* Pools::find(std::string_view name) const {
    for (const auto& p : pools_)
        if (p->name() == name) return p.get();
    return nullptr;
}

ObjectPool* Pools::get(std::string_view name) const {
    ObjectPool* p = find(name);
    if (!p) engine_.log().error(fmt::format("Pools / no pool \"{}\"", name));
    return p;
}

}  // namespace engine
