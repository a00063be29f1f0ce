#pragma once
// One named pool of object templates. Copies are made from the resource templates on
// demand, handed out by spawn and taken back by despawn, and never destroyed by the pool.
//
// Spawn (template name, parent): takes a free copy of that template (or makes one),
// resets its local placement to the template's, parents it under `parent` and activates
// it, so its enable hooks run before spawn returns.
// Despawn (copy, parent): re-parents the copy under `parent` (the pool's holder when none
// is given) first, so the old container's child count drops inside the call, then
// deactivates it (its disable hooks run, timers tied to it end).
//
// Reuse order: per template, the copy despawned most recently is spawned first (a stack);
// a new copy is made only when none is free. Copies are made under the pool's holder,
// which is kept inactive, so a fresh copy runs no hook before its first spawn.
//
// Lifetime: owned by the Pools service of its Engine. Copies are engine objects; one that
// the game destroys anyway is forgotten by the pool the next time it looks.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"

namespace engine {

class Engine;
class GameObject;

struct PoolTemplate {
    std::string name;  // what spawn asks for ("Player", "Gem_3")
    std::string path;  // resource template it is copied from
    int preload = 0;   // copies made when the pool is created
};

class ObjectPool {
public:
    ObjectPool(Engine& engine, std::string name, std::vector<PoolTemplate> templates);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& name() const { return name_; }
    // The pool's own (inactive) holder object, named after the pool.
    GameObject* holder();

    bool hasTemplate(std::string_view templateName) const;
    // nullptr (logged) when the template is unknown or its resource cannot be copied.
    GameObject* spawn(std::string_view templateName, GameObject* parent);
    // False (logged) when `copy` is not a live copy of this pool.
    bool despawn(GameObject& copy, GameObject* parent = nullptr);
    bool isSpawned(const GameObject& copy) const;

    // Makes copies ahead of need; returns how many now wait free.
    int preload(std::string_view templateName, int count);
    int spawnedCount() const;
    int freeCount(std::string_view templateName) const;

private:
    struct Entry {
        PoolTemplate tmpl;
        bool haveLocal = false;  // the template's local placement, read from its first copy
        Vec3 localPosition{0.f};
        Quat localRotation = identityQuat();
        Vec3 localScale{1.f};
        std::vector<ObjectId> free{};  // stack: back is reused first
    };
    struct Live {
        ObjectId id;
        size_t entry;
    };

    Entry* findEntry(std::string_view templateName);
    const Entry* findEntry(std::string_view templateName) const;
    GameObject* makeCopy(Entry& e);
    void forgetDead();
    size_t spawnedOf(const Entry& e) const;  // copies of `e` handed out now

    Engine& engine_;
    std::string name_;
    ObjectId holder_;
    std::vector<Entry> entries_;
    std::vector<Live> spawned_;  // in spawn order
    // The object release count at the last forgetDead: every spawn asks, and mostly nothing died.
    uint64_t releasesSeen_ = ~uint64_t{0};
};

// Empties `holder`: each child goes back into `pool` (parked under `park`); a child the pool does
// not own, or every child when there is no pool, is only moved under `park` (a root when null),
// so the holder never keeps a copy the next match would find.
void despawnChildren(ObjectPool* pool, GameObject& holder, GameObject* park);

}  // namespace engine
