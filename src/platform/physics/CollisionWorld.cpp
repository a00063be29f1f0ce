#include "platform/physics/CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include <btBulletCollisionCommon.h>

#include "platform/core/BlockHeap.h"
#include "platform/physics/BoxSweep.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/PhysicsBackendHeap.h"

namespace engine {

namespace {

// Longer queries lose all precision in single floats and an infinite one would poison the
// backend's arithmetic; nothing in a match spans more than this.
constexpr float kMaxQueryDistance = 100000.f;
// A shape this far from a box surely does not overlap it (far above the backend's own precision).
constexpr float kApart = 1e-3f;
// How much two hit fractions may differ and still count as a tie (broken by serial).
constexpr btScalar kFractionTie = btScalar(1e-6);
// A sweep contact whose normal is within this of perpendicular to the motion is a surface the
// shape slides along, not an obstacle.
constexpr btScalar kGrazing = btScalar(1e-4);

btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 fromBt(const btVector3& v) { return Vec3(float(v.x()), float(v.y()), float(v.z())); }
btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
bool positive(float f) { return std::isfinite(f) && f > 0.f; }

int groupOf(int layer) {
    if (layer < 0 || layer >= layers::Count) layer = layers::Default;
    return static_cast<int>(layerMask(layer));
}

// Normalised direction and clamped length of a query; false for a query that cannot hit anything.
bool prepareCast(const Vec3& origin, const Vec3& dir, float maxDistance, Vec3& unit, float& length) {
    if (!finite(origin) || !finite(dir) || std::isnan(maxDistance) || maxDistance <= 0.f) return false;
    const float len = glm::length(dir);
    if (!(len > kEpsilon)) return false;
    unit = dir / len;
    length = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// Room for one of the simple shapes, kept with a record for as long as the record's slot: a
// pooled object's collider is destroyed and created again each time the object is put away and
// taken out, and a tweened scale rebuilds the shape every frame; neither should allocate.
class ShapeStore {
public:
    ShapeStore() = default;
    ShapeStore(const ShapeStore&) = delete;
    ShapeStore& operator=(const ShapeStore&) = delete;
    ~ShapeStore() { clear(); }
    // A slot's room comes from the block heap, as its backend object does: a slot made during a
    // match (more colliders at once than ever before) then takes a block, not a trip to the heap.
    static void* operator new(size_t size) { return BlockHeap::allocate(size, static_cast<int>(kAlign)); }
    static void operator delete(void* room) noexcept { BlockHeap::release(room); }

    template <class Shape, class... Args>
    Shape* emplace(Args&&... args) {
        static_assert(sizeof(Shape) <= kBytes && alignof(Shape) <= kAlign);
        clear();
        auto* shape = new (bytes_) Shape(std::forward<Args>(args)...);
        live_ = shape;
        return shape;
    }
    void clear() {
        if (live_) live_->~btCollisionShape();
        live_ = nullptr;
    }
    btCollisionShape* get() const { return live_; }

private:
    static constexpr size_t kBytes = std::max({sizeof(btSphereShape), sizeof(btCapsuleShape), sizeof(btBoxShape)});
    static constexpr size_t kAlign = std::max({alignof(btSphereShape), alignof(btCapsuleShape), alignof(btBoxShape), size_t(16)});
    alignas(kAlign) unsigned char bytes_[kBytes];
    btCollisionShape* live_ = nullptr;
};

}  // namespace

struct CollisionWorld::Impl {
    struct Record {
        uint32_t generation = 1;
        bool live = false;
        bool shapeOk = false;
        bool changed = false;  // listed in `changed` since the last takeChanged
        uint64_t serial = 0;
        ColliderDesc desc;
        ColliderPose pose;
        std::unique_ptr<btTriangleMesh> meshData;
        std::unique_ptr<btCollisionShape> bigShape;  // a plane or a mesh
        std::unique_ptr<ShapeStore> store;           // a sphere, capsule or box; kept with the slot
        std::unique_ptr<btCollisionObject> object;   // kept with the slot
        btCollisionShape* shape = nullptr;           // the one in use, if any
        BoxSweepBox box;                // the world box as last placed, for a box shape
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // The backend's world is kept for its contact tests only: no record ever enters it (its
    // broadphase would hold every record a second time), so its own broadphase stays empty.
    btNullPairCache pairCache;
    btSimpleBroadphase unusedBroadphase{1, &pairCache};
    btCollisionWorld world{&dispatcher, &unusedBroadphase, &config};

    // Where each record is placed for the queries' first cut (Broadphase.h), by record index.
    Broadphase broadphase;
    std::vector<uint32_t> candidateScratch;

    std::vector<Record> records;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> changed;  // record indices
    uint64_t nextSerial = 1;

    static uint8_t kindsOf(const QueryFilter& f) {
        return f.triggers == TriggerQuery::Ignore ? Broadphase::kSolids : Broadphase::kBoth;
    }

    Record* find(ColliderId id) {
        if (!id.valid() || id.index >= records.size()) return nullptr;
        Record& r = records[id.index];
        return (r.live && r.generation == id.generation) ? &r : nullptr;
    }

    ColliderId idOf(uint32_t index) const { return ColliderId{index, records[index].generation}; }
    uint32_t indexOf(const Record& r) const { return static_cast<uint32_t>(&r - records.data()); }
    bool placed(const Record& r) const { return broadphase.contains(indexOf(r)); }

    void markChanged(Record& r) {
        if (r.changed) return;
        r.changed = true;
        changed.push_back(indexOf(r));
    }

    const Record& recordOf(const btCollisionObject* o) const { return records[static_cast<size_t>(o->getUserIndex())]; }

    bool accepts(const btCollisionObject* o, const QueryFilter& f) const {
        const auto index = static_cast<uint32_t>(o->getUserIndex());
        const Record& r = records[index];
        if (f.triggers == TriggerQuery::Ignore && r.desc.isTrigger) return false;
        const ColliderId id = idOf(index);
        if (f.ignore.valid() && f.ignore == id) return false;
        if (f.accept && !f.accept(id)) return false;
        return true;
    }

    static bool validShape(const ColliderShape& s) {
        switch (s.kind) {
            case ShapeKind::Sphere: return positive(s.radius);
            case ShapeKind::Capsule: return positive(s.radius) && std::isfinite(s.height);
            case ShapeKind::Box: return positive(s.halfExtents.x) && positive(s.halfExtents.y) && positive(s.halfExtents.z);
            case ShapeKind::Plane: return true;
            case ShapeKind::Mesh: {
                if (!s.mesh || s.mesh->indices.empty() || s.mesh->indices.size() % 3 != 0) return false;
                for (uint32_t i : s.mesh->indices)
                    if (i >= s.mesh->vertices.size()) return false;
                for (const Vec3& v : s.mesh->vertices)
                    if (!finite(v)) return false;
                return true;
            }
        }
        return false;
    }

    // Builds the backend shape for the record's shape at the pose's scale.
    void dropShape(Record& r) {
        r.shape = nullptr;
        if (r.store) r.store->clear();
        r.bigShape.reset();
        r.meshData.reset();
    }

    ShapeStore& storeOf(Record& r) {
        if (!r.store) r.store = std::make_unique<ShapeStore>();
        return *r.store;
    }

    void buildShape(Record& r) {
        dropShape(r);
        const Vec3 s = glm::abs(r.pose.scale);
        r.shapeOk = validShape(r.desc.shape) && finite(s) && s.x > 0.f && s.y > 0.f && s.z > 0.f;
        if (!r.shapeOk) return;
        const ColliderShape& d = r.desc.shape;
        switch (d.kind) {
            case ShapeKind::Sphere:
                r.shape = storeOf(r).emplace<btSphereShape>(d.radius * std::max({s.x, s.y, s.z}));
                break;
            case ShapeKind::Capsule: {
                const float radius = d.radius * std::max(s.x, s.z);
                const float height = std::max(d.height * s.y, 2.f * radius);
                r.shape = storeOf(r).emplace<btCapsuleShape>(radius, height - 2.f * radius);
                break;
            }
            case ShapeKind::Box: {
                const Vec3 he = d.halfExtents * s;
                btBoxShape* box = storeOf(r).emplace<btBoxShape>(toBt(he));
                // The margin lives inside the box; a thin box needs a thinner one to keep its size.
                box->setMargin(std::min(btScalar(0.04), btScalar(0.5f * std::min({he.x, he.y, he.z}))));
                r.shape = box;
                break;
            }
            case ShapeKind::Plane:
                r.bigShape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), btScalar(0));
                r.shape = r.bigShape.get();
                break;
            case ShapeKind::Mesh: {
                r.meshData = std::make_unique<btTriangleMesh>();
                const TriangleMesh& m = *d.mesh;
                for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
                    r.meshData->addTriangle(toBt(m.vertices[m.indices[i]]), toBt(m.vertices[m.indices[i + 1]]),
                                            toBt(m.vertices[m.indices[i + 2]]));
                auto mesh = std::make_unique<btBvhTriangleMeshShape>(r.meshData.get(), true, true);
                if (s != Vec3(1.f)) mesh->setLocalScaling(toBt(s));
                r.bigShape = std::move(mesh);
                r.shape = r.bigShape.get();
                break;
            }
        }
    }

    btTransform worldTransformOf(const Record& r) const {
        const Quat q = r.pose.rotation;
        const Vec3 origin = r.pose.position + q * (r.desc.center * r.pose.scale);
        return btTransform(toBt(q), toBt(origin));
    }

    bool poseUsable(const Record& r) const {
        return finite(r.pose.position) && finite(r.pose.rotation) && finite(r.desc.center) &&
               glm::length(r.pose.rotation) > kEpsilon;
    }

    // Puts the record in or out of the broadphase to match enabled, shape and pose.
    void refresh(Record& r) {
        const bool want = r.live && r.desc.enabled && r.shapeOk && poseUsable(r);
        if (!want) {
            unplace(r);
            return;
        }
        r.object->setCollisionShape(r.shape);
        // The backend makes a true rotation of any non-zero quaternion (it divides by the length).
        const btTransform t = worldTransformOf(r);
        r.object->setWorldTransform(t);
        if (r.desc.shape.kind == ShapeKind::Box) {
            r.box.center = fromBt(t.getOrigin());
            r.box.rotation = glm::normalize(r.pose.rotation);
            r.box.halfExtents = fromBt(static_cast<const btBoxShape*>(r.shape)->getHalfExtentsWithMargin());
        }
        const uint32_t index = indexOf(r);
        broadphase.setGroup(index, groupOf(r.desc.layer));
        btVector3 mn, mx;
        r.shape->getAabb(t, mn, mx);
        broadphase.place(index, mn, mx, r.desc.isTrigger);
    }

    void unplace(Record& r) { broadphase.remove(indexOf(r)); }

    // Every contact of the query shape, whose world bounds are `bounds`; `self` (the query's own
    // record, if any) is passed over. `query()` gives the backend's object of the shape, made
    // on the first candidate that needs the backend's contact test. `restingShape`, when given,
    // describes the query's shape: boxes it is clearly apart from are passed over without the
    // backend's test (nearly every box near a character is apart from it: the floor it stands on
    // a skin width above).
    template <class Query, class Fn>
    void forEachContact(const btDbvtVolume& bounds, const btCollisionObject* self, Query&& query,
                        const QueryFilter& filter, Fn&& fn, const BoxSweepShape* restingShape = nullptr);
    void runRay(const CollisionWorld& w, const Vec3& origin, const Vec3& unit, float length,
                const QueryFilter& filter, bool all, std::vector<QueryHit>& out);
    // halfSegment and radius describe `shape` (a sphere: halfSegment 0) for the exact box sweep.
    std::optional<QueryHit> runSweep(bool capsule, float halfSegment,
                                     float radius, const Vec3& center, const Quat& rotation, const Vec3& dir,
                                     float maxDistance, const QueryFilter& filter);
};

template <class Query, class Fn>
void CollisionWorld::Impl::forEachContact(const btDbvtVolume& bounds, const btCollisionObject* self, Query&& query,
                                          const QueryFilter& filter, Fn&& fn, const BoxSweepShape* restingShape) {
    struct Collector : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        std::remove_reference_t<Fn>* fn;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            const bool selfIsA = w0->getCollisionObject() == self;
            const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
            // normalWorldOnB points from B toward A.
            const btVector3 push = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            (*fn)(other, push, -cp.getDistance());
            return 0;
        }
    } cb;
    cb.fn = &fn;
    // Handlers below may run further queries: the list is this call's own.
    std::vector<uint32_t> found;
    found.swap(candidateScratch);
    broadphase.candidates(bounds, static_cast<int>(filter.layerMask), kindsOf(filter), found, filter.skipCharacters);
    for (uint32_t index : found) {
        btCollisionObject* other = records[index].object.get();
        if (other == self || !accepts(other, filter)) continue;
        if (restingShape && other->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
            gapToBox(*restingShape, records[index].box) > kApart)
            continue;
        btCollisionObject& mine = query();
        cb.self = &mine;
        world.contactPairTest(&mine, other, cb);
    }
    found.swap(candidateScratch);
}

// The backend's memory comes from its own heap from the first world on (PhysicsBackendHeap.h).
CollisionWorld::CollisionWorld() : impl_((PhysicsBackendHeap::install(), std::make_unique<Impl>())) {}
CollisionWorld::~CollisionWorld() = default;

ColliderId CollisionWorld::create(const ColliderDesc& desc, const ColliderPose& pose) {
    const uint32_t index = takeSlot(impl_->records, impl_->freeSlots);
    // Every slot may be free at once: the free list's room follows the slots' (a destroy then
    // never allocates; this grows only when the slots do).
    if (impl_->freeSlots.capacity() < impl_->records.size()) impl_->freeSlots.reserve(impl_->records.capacity());
    Impl::Record& r = impl_->records[index];
    r.live = true;
    r.serial = impl_->nextSerial++;
    r.desc = desc;
    r.pose = pose;
    if (r.object) {
        // A slot used before: its object made new in place (the same state as a fresh one).
        r.object->~btCollisionObject();
        new (r.object.get()) btCollisionObject();
    } else {
        r.object = std::make_unique<btCollisionObject>();
    }
    r.object->setUserIndex(static_cast<int>(index));
    impl_->buildShape(r);
    impl_->refresh(r);
    impl_->markChanged(r);
    ++live_;
    return ColliderId{index, r.generation};
}

void CollisionWorld::destroy(ColliderId id) {
    Impl::Record* r = impl_->find(id);
    if (!r) return;
    impl_->unplace(*r);
    impl_->broadphase.setCharacter(id.index, false);  // the slot's next record starts unmarked
    r->live = false;
    impl_->dropShape(*r);  // the object and the shape's room stay for the slot's next collider
    r->desc = ColliderDesc{};
    if (++r->generation == 0) r->generation = 1;
    impl_->freeSlots.push_back(id.index);
    --live_;
}

bool CollisionWorld::valid(ColliderId id) const { return impl_->find(id) != nullptr; }

void CollisionWorld::setPose(ColliderId id, const ColliderPose& pose) {
    Impl::Record* r = impl_->find(id);
    if (!r) return;
    const bool rescale = pose.scale != r->pose.scale && r->desc.shape.kind != ShapeKind::Plane;
    r->pose = pose;
    if (rescale) impl_->buildShape(*r);
    impl_->refresh(*r);
    impl_->markChanged(*r);
}

void CollisionWorld::setEnabled(ColliderId id, bool enabled) {
    Impl::Record* r = impl_->find(id);
    if (!r || r->desc.enabled == enabled) return;
    r->desc.enabled = enabled;
    impl_->refresh(*r);
    impl_->markChanged(*r);
}

void CollisionWorld::setTrigger(ColliderId id, bool isTrigger) {
    Impl::Record* r = impl_->find(id);
    if (!r || r->desc.isTrigger == isTrigger) return;
    r->desc.isTrigger = isTrigger;
    impl_->refresh(*r);  // into the other tree
    impl_->markChanged(*r);
}

void CollisionWorld::setLayer(ColliderId id, int layer) {
    Impl::Record* r = impl_->find(id);
    if (!r || r->desc.layer == layer) return;
    r->desc.layer = layer;
    impl_->broadphase.setGroup(id.index, groupOf(layer));
}

void CollisionWorld::setCenter(ColliderId id, const Vec3& center) {
    Impl::Record* r = impl_->find(id);
    if (!r) return;
    r->desc.center = center;
    impl_->refresh(*r);
    impl_->markChanged(*r);
}

void CollisionWorld::setCharacter(ColliderId id, bool character) {
    if (impl_->find(id)) impl_->broadphase.setCharacter(id.index, character);
}

void CollisionWorld::setShape(ColliderId id, const ColliderShape& shape) {
    Impl::Record* r = impl_->find(id);
    if (!r) return;
    r->desc.shape = shape;
    impl_->buildShape(*r);
    impl_->refresh(*r);
    impl_->markChanged(*r);
}

const ColliderDesc* CollisionWorld::desc(ColliderId id) const {
    const Impl::Record* r = impl_->find(id);
    return r ? &r->desc : nullptr;
}

const ColliderPose* CollisionWorld::pose(ColliderId id) const {
    const Impl::Record* r = impl_->find(id);
    return r ? &r->pose : nullptr;
}

bool CollisionWorld::shapeValid(ColliderId id) const {
    const Impl::Record* r = impl_->find(id);
    return r && r->shapeOk;
}

uint64_t CollisionWorld::serial(ColliderId id) const {
    const Impl::Record* r = impl_->find(id);
    return r ? r->serial : 0;
}

void* CollisionWorld::user(ColliderId id) const {
    const Impl::Record* r = impl_->find(id);
    return r ? r->desc.user : nullptr;
}

Aabb CollisionWorld::bounds(ColliderId id) const {
    const Impl::Record* r = impl_->find(id);
    if (!r || !r->shapeOk || !impl_->poseUsable(*r)) return {};
    btVector3 mn, mx;
    r->shape->getAabb(impl_->worldTransformOf(*r), mn, mx);
    return Aabb{fromBt(mn), fromBt(mx)};
}

namespace {

void sortUnique(const CollisionWorld& w, std::vector<ColliderId>& ids) {
    std::sort(ids.begin(), ids.end(), [&](ColliderId a, ColliderId b) { return w.serial(a) < w.serial(b); });
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace

void CollisionWorld::overlapSphere(const Vec3& center, float radius, const QueryFilter& filter,
                                   std::vector<ColliderId>& out) const {
    out.clear();
    if (!finite(center) || !positive(radius)) return;
    std::optional<btSphereShape> shape;
    std::optional<btCollisionObject> probe;
    auto query = [&]() -> btCollisionObject& {
        if (!probe) {
            shape.emplace(radius);
            probe.emplace();
            probe->setCollisionShape(&*shape);
            probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
        }
        return *probe;
    };
    const btVector3 reach(radius, radius, radius);
    impl_->forEachContact(btDbvtVolume::FromMM(toBt(center) - reach, toBt(center) + reach), nullptr, query, filter,
                          [&](const btCollisionObject* other, const btVector3&, btScalar) {
                              out.push_back(impl_->idOf(static_cast<uint32_t>(other->getUserIndex())));
                          });
    sortUnique(*this, out);
}

// Ray hits, one per collider (its nearest), nearest first; only the nearest when !all.
void CollisionWorld::Impl::runRay(const CollisionWorld& w, const Vec3& origin, const Vec3& unit, float length,
                                  const QueryFilter& filter, bool all, std::vector<QueryHit>& out) {
    struct Collector : btCollisionWorld::RayResultCallback {
        bool all = false;
        std::vector<std::pair<const btCollisionObject*, btScalar>> hits;
        std::vector<btVector3> normals;

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hits.emplace_back(r.m_collisionObject, r.m_hitFraction);
            normals.push_back(n);
            // Keep ties within reach so the serial can break them below.
            if (!all && r.m_hitFraction < m_closestHitFraction)
                m_closestHitFraction = std::min(btScalar(1), r.m_hitFraction + kFractionTie);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
    } cb;
    cb.all = all;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * length);
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);
    std::vector<uint32_t> found;
    found.swap(candidateScratch);
    broadphase.candidatesAlongRay(from, to, static_cast<int>(filter.layerMask), kindsOf(filter), found,
                                  filter.skipCharacters);
    for (uint32_t index : found) {
        btCollisionObject* object = records[index].object.get();
        if (!accepts(object, filter)) continue;
        btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(), object->getWorldTransform(), cb);
    }
    found.swap(candidateScratch);

    out.clear();
    for (size_t i = 0; i < cb.hits.size(); ++i) {
        QueryHit h;
        h.collider = idOf(static_cast<uint32_t>(cb.hits[i].first->getUserIndex()));
        h.distance = float(cb.hits[i].second) * length;
        h.point = origin + unit * h.distance;
        Vec3 n = safeNormalize(fromBt(cb.normals[i]));
        if (glm::dot(n, unit) > 0.f) n = -n;
        h.normal = n;
        out.push_back(h);
    }
    const float tie = float(kFractionTie) * length;
    std::sort(out.begin(), out.end(), [&](const QueryHit& a, const QueryHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return w.serial(a.collider) < w.serial(b.collider);
    });
    // A mesh reports one hit per crossed triangle: keep each collider's nearest.
    std::vector<QueryHit> unique;
    unique.reserve(out.size());
    for (const QueryHit& h : out) {
        bool seen = false;
        for (const QueryHit& u : unique) seen = seen || u.collider == h.collider;
        if (!seen) unique.push_back(h);
    }
    out.swap(unique);
    if (!all && !out.empty()) {
        auto winner = out.begin();
        for (auto it = out.begin(); it != out.end() && it->distance <= out.front().distance + tie; ++it)
            if (w.serial(it->collider) < w.serial(winner->collider)) winner = it;
        const QueryHit chosen = *winner;
        out.assign(1, chosen);
    }
}

std::optional<QueryHit> CollisionWorld::Impl::runSweep(bool capsule,
                                                       float halfSegment, float radius, const Vec3& center,
                                                       const Quat& rotation, const Vec3& dir, float maxDistance,
                                                       const QueryFilter& filter) {
    Vec3 unit;
    float length;
    if (!finite(rotation) || glm::length(rotation) < kEpsilon || !prepareCast(center, dir, maxDistance, unit, length))
        return std::nullopt;
    // The nearest contact over every candidate; each candidate's own answer comes from the exact
    // box sweep where it applies and from the backend's cast otherwise.
    struct Collector : btCollisionWorld::ConvexResultCallback {
        Impl* impl = nullptr;
        btVector3 dir;
        bool found = false;
        btScalar bestFraction = 1;
        uint64_t bestSerial = 0;
        const btCollisionObject* bestObject = nullptr;
        btVector3 bestNormal;
        btVector3 bestPoint;

        void offer(const btCollisionObject* object, btScalar fraction, btVector3 n, const btVector3& point) {
            if (n.length2() < btScalar(1e-12)) return;
            n.normalize();
            if (n.dot(dir) > -kGrazing) return;
            const uint64_t serial = impl->records[static_cast<size_t>(object->getUserIndex())].serial;
            const bool better = !found || fraction < bestFraction - kFractionTie ||
                                (fraction <= bestFraction + kFractionTie && serial < bestSerial);
            if (!better) return;
            found = true;
            bestFraction = fraction;
            bestSerial = serial;
            bestObject = object;
            bestNormal = n;
            bestPoint = point;
            m_closestHitFraction = std::min(btScalar(1), bestFraction + kFractionTie);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            offer(r.m_hitCollisionObject, r.m_hitFraction, n, r.m_hitPointLocal);  // world space for sweeps
            return m_closestHitFraction;
        }
    } cb;
    cb.impl = this;
    cb.dir = toBt(unit);
    // Candidates: the broadphase leaves the swept bounds meet (the shape's bounds at both ends).
    BoxSweepShape swept;
    swept.center = center;
    swept.axis = glm::normalize(rotation) * kUp;
    swept.halfSegment = halfSegment;
    swept.radius = radius;
    const Vec3 reach = swept.halfBounds();
    const Vec3 end = center + unit * length;
    const btVector3 mn = toBt(glm::min(center, end) - reach);
    const btVector3 mx = toBt(glm::max(center, end) + reach);
    std::vector<uint32_t> found;
    found.swap(candidateScratch);
    broadphase.candidates(btDbvtVolume::FromMM(mn, mx), static_cast<int>(filter.layerMask), kindsOf(filter), found,
                          filter.skipCharacters);

    // The backend's shape, made only for a candidate the closed form does not cover.
    std::optional<btCapsuleShape> capsuleShape;
    std::optional<btSphereShape> sphereShape;
    std::optional<btTransform> from, to;
    auto backendShape = [&]() -> const btConvexShape* {
        if (!from) {
            const btQuaternion q = toBt(glm::normalize(rotation));
            from.emplace(q, toBt(center));
            to.emplace(q, toBt(center + unit * length));
        }
        if (capsule) {
            if (!capsuleShape) capsuleShape.emplace(radius, 2.f * halfSegment);
            return &*capsuleShape;
        }
        if (!sphereShape) sphereShape.emplace(radius);
        return &*sphereShape;
    };
    for (uint32_t index : found) {
        const btCollisionObject* object = records[index].object.get();
        if (!accepts(object, filter)) continue;
        const btCollisionShape* target = object->getCollisionShape();
        if (target->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const BoxSweepResult answer = sweepAgainstBox(swept, unit, length, records[index].box);
            if (answer.status == BoxSweepStatus::Hit) {
                cb.offer(object, btScalar(answer.distance / length), toBt(answer.normal), toBt(answer.point));
                continue;
            }
            if (answer.status == BoxSweepStatus::Miss) continue;
        }
        const btConvexShape* cast = backendShape();
        btCollisionWorld::objectQuerySingle(cast, *from, *to, const_cast<btCollisionObject*>(object), target,
                                            object->getWorldTransform(), cb, btScalar(0));
    }
    found.swap(candidateScratch);
    if (!cb.found) return std::nullopt;
    QueryHit h;
    h.collider = idOf(static_cast<uint32_t>(cb.bestObject->getUserIndex()));
    h.distance = float(cb.bestFraction) * length;
    h.normal = fromBt(cb.bestNormal);
    h.point = fromBt(cb.bestPoint);
    return h;
}

std::optional<QueryHit> CollisionWorld::raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                const QueryFilter& filter) const {
    Vec3 unit;
    float length;
    if (!prepareCast(origin, dir, maxDistance, unit, length)) return std::nullopt;
    std::vector<QueryHit> hits;
    impl_->runRay(*this, origin, unit, length, filter, false, hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void CollisionWorld::raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& filter,
                                std::vector<QueryHit>& out) const {
    out.clear();
    Vec3 unit;
    float length;
    if (!prepareCast(origin, dir, maxDistance, unit, length)) return;
    impl_->runRay(*this, origin, unit, length, filter, true, out);
}

std::optional<QueryHit> CollisionWorld::sweepSphere(const Vec3& center, float radius, const Vec3& dir,
                                                    float maxDistance, const QueryFilter& filter) const {
    if (!positive(radius)) return std::nullopt;
    return impl_->runSweep(false, 0.f, radius, center, identityQuat(), dir, maxDistance, filter);
}

std::optional<QueryHit> CollisionWorld::sweepCapsule(const Vec3& center, const Quat& rotation, float radius,
                                                     float height, const Vec3& dir, float maxDistance,
                                                     const QueryFilter& filter) const {
    if (!positive(radius) || !std::isfinite(height)) return std::nullopt;
    const float segment = std::max(height - 2.f * radius, 0.f);
    return impl_->runSweep(true, 0.5f * segment, radius, center, rotation, dir, maxDistance, filter);
}

void CollisionWorld::penetrationsCapsule(const Vec3& center, const Quat& rotation, float radius, float height,
                                         const QueryFilter& filter, std::vector<Penetration>& out) const {
    out.clear();
    if (!finite(center) || !finite(rotation) || !positive(radius) || !std::isfinite(height)) return;
    const float segment = std::max(height - 2.f * radius, 0.f);
    const Quat unit = glm::normalize(rotation);
    std::optional<btCapsuleShape> shape;
    std::optional<btCollisionObject> probe;
    auto query = [&]() -> btCollisionObject& {
        if (!probe) {
            shape.emplace(radius, segment);
            probe.emplace();
            probe->setCollisionShape(&*shape);
            probe->setWorldTransform(btTransform(toBt(unit), toBt(center)));
        }
        return *probe;
    };
    BoxSweepShape resting;
    resting.center = center;
    resting.axis = unit * kUp;
    resting.halfSegment = 0.5f * segment;
    resting.radius = radius;
    const btVector3 reach = toBt(resting.halfBounds());
    const btDbvtVolume bounds = btDbvtVolume::FromMM(toBt(center) - reach, toBt(center) + reach);
    impl_->forEachContact(bounds, nullptr, query, filter,
                          [&](const btCollisionObject* other, const btVector3& push, btScalar depth) {
        if (depth <= 0) return;
        const ColliderId id = impl_->idOf(static_cast<uint32_t>(other->getUserIndex()));
        for (Penetration& p : out) {
            if (p.collider == id) {
                if (float(depth) > p.depth) {
                    p.depth = float(depth);
                    p.normal = safeNormalize(fromBt(push));
                }
                return;
            }
        }
        out.push_back(Penetration{id, safeNormalize(fromBt(push)), float(depth)});
    }, &resting);
    std::sort(out.begin(), out.end(),
              [&](const Penetration& a, const Penetration& b) { return serial(a.collider) < serial(b.collider); });
}

void CollisionWorld::contacts(ColliderId id, const QueryFilter& filter, std::vector<ColliderId>& out) const {
    out.clear();
    Impl::Record* r = impl_->find(id);
    if (!r || !impl_->placed(*r)) return;
    btCollisionObject& self = *r->object;
    impl_->forEachContact(impl_->broadphase.bounds(id.index), &self, [&]() -> btCollisionObject& { return self; }, filter,
                          [&](const btCollisionObject* other, const btVector3&, btScalar) {
                              out.push_back(impl_->idOf(static_cast<uint32_t>(other->getUserIndex())));
                          });
    sortUnique(*this, out);
}

void CollisionWorld::triggers(std::vector<ColliderId>& out) const {
    out.clear();
    for (uint32_t i = 0; i < impl_->records.size(); ++i) {
        const Impl::Record& r = impl_->records[i];
        if (r.live && impl_->broadphase.contains(i) && r.desc.isTrigger) out.push_back(impl_->idOf(i));
    }
    std::sort(out.begin(), out.end(), [&](ColliderId a, ColliderId b) { return serial(a) < serial(b); });
}

void CollisionWorld::triggersNear(ColliderId id, std::vector<ColliderId>& out) const {
    out.clear();
    const Impl::Record* r = impl_->find(id);
    if (!r || !impl_->placed(*r)) return;
    // contacts(t) takes as candidates the records whose bounds meet t's bounds; the same rule
    // from this record's side, so both sides agree on every pair.
    std::vector<uint32_t> found;
    found.swap(impl_->candidateScratch);
    impl_->broadphase.candidates(impl_->broadphase.bounds(id.index), -1, Broadphase::kTriggers, found);
    for (uint32_t index : found)
        if (&impl_->records[index] != r) out.push_back(impl_->idOf(index));
    found.swap(impl_->candidateScratch);
    std::sort(out.begin(), out.end(), [&](ColliderId a, ColliderId b) { return serial(a) < serial(b); });
}

bool CollisionWorld::touches(ColliderId a, ColliderId b) const {
    Impl::Record* ra = impl_->find(a);
    Impl::Record* rb = impl_->find(b);
    if (!ra || !rb || !impl_->placed(*ra) || !impl_->placed(*rb) || ra == rb) return false;
    struct Any : btCollisionWorld::ContactResultCallback {
        bool found = false;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            found = true;
            return 0;
        }
    } cb;
    // The same order of the two shapes as contactTest(a) uses, so both answer alike.
    impl_->world.contactPairTest(ra->object.get(), rb->object.get(), cb);
    return cb.found;
}

NeighbourhoodId CollisionWorld::openNeighbourhood() { return impl_->broadphase.openNeighbourhood(); }

void CollisionWorld::closeNeighbourhood(NeighbourhoodId id) { impl_->broadphase.closeNeighbourhood(id); }

void CollisionWorld::beginLocal(NeighbourhoodId id, const Aabb& bounds, float margin, bool skipCharacters) {
    const Vec3 size = bounds.max - bounds.min;
    if (!finite(bounds.min) || !finite(bounds.max) || !(size.x >= 0.f && size.y >= 0.f && size.z >= 0.f)) {
        impl_->broadphase.endLocal();
        return;
    }
    impl_->broadphase.beginLocal(id, btDbvtVolume::FromMM(toBt(bounds.min), toBt(bounds.max)), margin, skipCharacters);
}

void CollisionWorld::endLocal() { impl_->broadphase.endLocal(); }

void CollisionWorld::takeChanged(std::vector<ColliderId>& out) {
    out.clear();
    for (uint32_t index : impl_->changed) {
        Impl::Record& r = impl_->records[index];
        r.changed = false;
        if (r.live) out.push_back(impl_->idOf(index));
    }
    impl_->changed.clear();
}

}  // namespace engine
