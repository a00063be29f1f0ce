#include "platform/pool/ObjectPool.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace engine {

namespace {
// Room for `count` items, growing as push_back would (so a run of new copies stays cheap).
template <class V>
void roomFor(V& v, size_t count) {
    if (v.capacity() < count) v.reserve(std::max(count, 2 * v.capacity()));
}
}  // namespace

ObjectPool::ObjectPool(Engine& engine, std::string name, std::vector<PoolTemplate> templates)
    : engine_(engine), name_(std::move(name)) {
    entries_.reserve(templates.size());
    for (PoolTemplate& t : templates) entries_.push_back(Entry{std::move(t)});
    for (Entry& e : entries_) {
        if (e.tmpl.preload > 0) preload(e.tmpl.name, e.tmpl.preload);
    }
}

GameObject* ObjectPool::holder() {
    if (GameObject* h = detail::resolveObject(holder_)) return h;
    GameObject* h = engine_.createObject(name_);
    h->setActive(false);
    holder_ = h->id();
    return h;
}

ObjectPool::Entry* ObjectPool::findEntry(std::string_view templateName) {
    for (Entry& e : entries_)
        if (e.tmpl.name == templateName) return &e;
    return nullptr;
}

const ObjectPool::Entry* ObjectPool::findEntry(std::string_view templateName) const {
    for (const Entry& e : entries_)
        if (e.tmpl.name == templateName) return &e;
    return nullptr;
}

bool ObjectPool::hasTemplate(std::string_view templateName) const { return findEntry(templateName) != nullptr; }

GameObject* ObjectPool::makeCopy(Entry& e) {
    GameObject* copy = engine_.instantiate(e.tmpl.path, holder(), false);
    if (!copy) {
        engine_.log().error(fmt::format("ObjectPool / {} / template \"{}\" could not be copied from \"{}\"", name_,
                                        e.tmpl.name, e.tmpl.path));
        return nullptr;
    }
    if (!e.haveLocal) {
        e.haveLocal = true;
        e.localPosition = copy->transform().localPosition();
        e.localRotation = copy->transform().localRotation();
        e.localScale = copy->transform().localScale();
    }
    copy->setActive(false);
    return copy;
}

size_t ObjectPool::spawnedOf(const Entry& e) const {
    const auto index = static_cast<size_t>(&e - entries_.data());
    return static_cast<size_t>(
        std::count_if(spawned_.begin(), spawned_.end(), [&](const Live& l) { return l.entry == index; }));
}

void ObjectPool::forgetDead() {
    if (detail::g_objectReleases == releasesSeen_) return;  // every id kept is still alive
    releasesSeen_ = detail::g_objectReleases;
    std::erase_if(spawned_, [](const Live& l) { return detail::resolveObject(l.id) == nullptr; });
    for (Entry& e : entries_) {
        std::erase_if(e.free, [](ObjectId id) { return detail::resolveObject(id) == nullptr; });
    }
}

int ObjectPool::preload(std::string_view templateName, int count) {
    Entry* e = findEntry(templateName);
    if (!e) return 0;
    forgetDead();
    e->free.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = static_cast<int>(e->free.size()); i < count; ++i) {
        GameObject* copy = makeCopy(*e);
        if (!copy) break;
        // Made copies join below the stack so that the ones despawned later go first.
        e->free.insert(e->free.begin(), copy->id());
    }
    // Room to list every copy as spawned at once, so that handing them out allocates nothing.
    size_t copies = spawned_.size();
    for (const Entry& other : entries_) copies += other.free.size();
    spawned_.reserve(copies);
    return static_cast<int>(e->free.size());
}

GameObject* ObjectPool::spawn(std::string_view templateName, GameObject* parent) {
    Entry* e = findEntry(templateName);
    if (!e) {
        engine_.log().error(fmt::format("ObjectPool / Spawn / {} / no template \"{}\"", name_, templateName));
        return nullptr;
    }
    forgetDead();
    GameObject* copy = nullptr;
    if (!e->free.empty()) {
        copy = detail::resolveObject(e->free.back());
        e->free.pop_back();
    }
    if (!copy) {
        copy = makeCopy(*e);
        if (!copy) return nullptr;
        // A new copy, made now anyway: room to take it back and to list it, so that its later
        // returns and spawns allocate nothing.
        roomFor(e->free, e->free.size() + spawnedOf(*e) + 1);
        size_t copies = 1;
        for (const Entry& other : entries_) copies += other.free.size();
        roomFor(spawned_, spawned_.size() + copies);
    }

    copy->setActive(false);  // a fresh copy keeps the template's flag; hooks wait for the end
    spawned_.push_back({copy->id(), static_cast<size_t>(e - entries_.data())});
    copy->setParent(parent, false);
    Transform& t = copy->transform();
    t.setLocalPosition(e->localPosition);
    t.setLocalRotation(e->localRotation);
    t.setLocalScale(e->localScale);
    copy->setActive(true);
    return copy;
}

bool ObjectPool::despawn(GameObject& copy, GameObject* parent) {
    const auto it = std::find_if(spawned_.begin(), spawned_.end(), [&](const Live& l) { return l.id == copy.id(); });
    if (it == spawned_.end()) {
        engine_.log().error(fmt::format("ObjectPool / Despawn / {} / \"{}\" is not spawned from this pool", name_, copy.name()));
        return false;
    }
    const size_t entry = it->entry;
    spawned_.erase(it);
    // Out of its container first: counts of children change before any disable hook runs.
    copy.setParent(parent ? parent : holder(), true);
    copy.setActive(false);
    // Free only now, so a disable hook that spawns the same template cannot get this copy back.
    if (detail::resolveObject(copy.id())) entries_[entry].free.push_back(copy.id());
    return true;
}

bool ObjectPool::isSpawned(const GameObject& copy) const {
    return std::any_of(spawned_.begin(), spawned_.end(), [&](const Live& l) { return l.id == copy.id(); });
}

int ObjectPool::spawnedCount() const {
    return static_cast<int>(std::count_if(spawned_.begin(), spawned_.end(),
                                          [](const Live& l) { return detail::resolveObject(l.id) != nullptr; }));
}

int ObjectPool::freeCount(std::string_view templateName) const {
    const Entry* e = findEntry(templateName);
    if (!e) return 0;
    return static_cast<int>(std::count_if(e->free.begin(), e->free.end(),
                                          [](ObjectId id) { return detail::resolveObject(id) != nullptr; }));
}

void despawnChildren(ObjectPool* pool, GameObject& holder, GameObject* park) {
    while (holder.childCount() > 0) {
        GameObject* first = holder.child(0);
        if (!pool || !pool->despawn(*first, park)) first->setParent(park, true);
    }
}

}  // namespace engine
