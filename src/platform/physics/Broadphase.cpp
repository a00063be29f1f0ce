#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Records whose bounds span more than this on some axis (the floor, the outer walls, planes) are
// kept out of the trees: a tree node above such a leaf would hold the whole map, and every query
// would visit everything below it.
constexpr btScalar kLargeExtent = 64;
// Slack of a tree leaf round its record's bounds, so that a character moving a few centimetres
// a step leaves the tree alone most steps.
constexpr btScalar kLeafSlack = btScalar(0.25);
// How many moves ahead a moving record's leaf reaches (see place).
constexpr btScalar kLeadMoves = 8;
// Room a neighbourhood's list takes when opened: a region round one step meets few solid
// leaves, even in a crowd.
constexpr size_t kHoodRoom = 64;

btDbvtVolume slackOf(const btDbvtVolume& v) {
    const btVector3 slack(kLeafSlack, kLeafSlack, kLeafSlack);
    return btDbvtVolume::FromMM(v.Mins() - slack, v.Maxs() + slack);
}

void* leafData(uint32_t index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index)); }
uint32_t indexOf(const btDbvtNode* n) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(n->data)); }

}  // namespace

Broadphase::~Broadphase() {
    for (btDbvt& t : trees_) t.clear();
    hoodTree_.clear();
}

Broadphase::Entry& Broadphase::entry(uint32_t index) {
    if (entries_.size() <= index) entries_.resize(index + 1);
    return entries_[index];
}

void Broadphase::setGroup(uint32_t index, int group) { entry(index).group = group; }

void Broadphase::setCharacter(uint32_t index, bool character) {
    Entry& e = entry(index);
    if (e.character == character) return;
    // The neighbourhoods that skip characters drop the leaf or take it in, as a walk would.
    const bool solidLeaf = e.inWorld && e.leaf && !e.placedAsTrigger;
    if (solidLeaf) solidLeafLeaving(index);
    e.character = character;
    if (solidLeaf) solidLeafArrived(index);
}

void Broadphase::place(uint32_t index, const btVector3& mn, const btVector3& mx, bool trigger) {
    Entry& e = entry(index);
    const btVector3 moved = btDbvtVolume::FromMM(mn, mx).Center() - e.bounds.Center();
    e.bounds = btDbvtVolume::FromMM(mn, mx);
    const btVector3 extent = mx - mn;
    const bool large = extent.x() > kLargeExtent || extent.y() > kLargeExtent || extent.z() > kLargeExtent;
    if (e.inWorld && (large != e.large || e.placedAsTrigger != trigger)) remove(index);
    btDbvt& tree = trees_[trigger ? 1 : 0];
    if (large) {
        if (!e.inWorld) large_.push_back(index);
    } else if (!e.leaf) {
        e.leaf = tree.insert(slackOf(e.bounds), leafData(index));
        if (!trigger) solidLeafArrived(index);
    } else if (!e.leaf->volume.Contain(e.bounds)) {
        // A record that moves keeps moving much the same way: the new leaf reaches a few such
        // moves ahead, so that it is left alone for as many.
        btDbvtVolume fat = slackOf(e.bounds);
        if (moved.length2() < kLeafSlack * kLeafSlack * 16) fat.SignedExpand(moved * kLeadMoves);
        if (trigger) tree.update(e.leaf, fat);
        else solidLeafMoved(index, fat);
    }
    e.large = large;
    e.placedAsTrigger = trigger;
    e.inWorld = true;
}

void Broadphase::remove(uint32_t index) {
    if (!contains(index)) return;
    Entry& e = entries_[index];
    if (e.leaf) {
        if (!e.placedAsTrigger) solidLeafLeaving(index);
        trees_[e.placedAsTrigger ? 1 : 0].remove(e.leaf);
        e.leaf = nullptr;
    } else {
        large_.erase(std::remove(large_.begin(), large_.end(), index), large_.end());
    }
    e.inWorld = false;
    e.large = false;
}

void Broadphase::candidates(const btDbvtVolume& volume, int mask, uint8_t kinds, std::vector<uint32_t>& out,
                            bool skipCharacters) const {
    out.clear();
    const Hood* hood = activeHood_ >= 0 ? &hoods_[static_cast<size_t>(activeHood_)] : nullptr;
    if (kinds == kSolids && hood && hood->valid && (skipCharacters || !hood->skipsCharacters) &&
        hood->region.Contain(volume)) {
        // Every solid leaf meeting the volume met the region: keep those whose record meets the
        // volume, then the large records as a full pass would.
        for (uint32_t index : hood->leaves) {
            const Entry& e = entries_[index];
            if ((e.group & mask) && !(skipCharacters && e.character) && Intersect(e.bounds, volume))
                out.push_back(index);
        }
        for (uint32_t index : large_) {
            const Entry& e = entries_[index];
            if (!e.placedAsTrigger && (e.group & mask) && !(skipCharacters && e.character) &&
                Intersect(e.bounds, volume))
                out.push_back(index);
        }
        return;
    }
    struct Leaves : btDbvt::ICollide {
        const std::vector<Entry>* entries;
        const btDbvtVolume* volume;
        int mask;
        bool skipCharacters;
        std::vector<uint32_t>* out;
        void Process(const btDbvtNode* n) override {
            const uint32_t index = indexOf(n);
            const Entry& e = (*entries)[index];
            if ((e.group & mask) && !(skipCharacters && e.character) && Intersect(e.bounds, *volume))
                out->push_back(index);
        }
    } leaves;
    leaves.entries = &entries_;
    leaves.volume = &volume;
    leaves.mask = mask;
    leaves.skipCharacters = skipCharacters;
    leaves.out = &out;
    for (int t = 0; t < 2; ++t)
        if (kinds & (t == 0 ? kSolids : kTriggers)) trees_[t].collideTV(trees_[t].m_root, volume, leaves);
    for (uint32_t index : large_) {
        const Entry& e = entries_[index];
        if ((kindOf(e) & kinds) && (e.group & mask) && !(skipCharacters && e.character) && Intersect(e.bounds, volume))
            out.push_back(index);
    }
}

void Broadphase::candidatesAlongRay(const btVector3& from, const btVector3& to, int mask, uint8_t kinds,
                                    std::vector<uint32_t>& out, bool skipCharacters) {
    out.clear();
    struct Leaves : btDbvt::ICollide {
        const std::vector<Entry>* entries;
        int mask;
        bool skipCharacters;
        std::vector<uint32_t>* out;
        void Process(const btDbvtNode* n) override {
            const uint32_t index = indexOf(n);
            const Entry& e = (*entries)[index];
            if ((e.group & mask) && !(skipCharacters && e.character)) out->push_back(index);
        }
    } leaves;
    leaves.entries = &entries_;
    leaves.mask = mask;
    leaves.skipCharacters = skipCharacters;
    leaves.out = &out;
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    const btScalar lambdaMax = dir.dot(to - from);
    const btVector3 zero(0, 0, 0);
    for (int t = 0; t < 2; ++t)
        if (kinds & (t == 0 ? kSolids : kTriggers))
            trees_[t].rayTestInternal(trees_[t].m_root, from, to, inverse, signs, lambdaMax, zero, zero, rayStack_,
                                      leaves);
    for (uint32_t index : large_) {
        const Entry& e = entries_[index];
        btScalar param = 1;
        btVector3 normal;
        if ((kindOf(e) & kinds) && (e.group & mask) && !(skipCharacters && e.character) &&
            btRayAabb(from, to, e.bounds.Mins(), e.bounds.Maxs(), param, normal))
            out.push_back(index);
    }
}

// ---------------------------------------------------------------- neighbourhoods

void Broadphase::solidLeafLeaving(uint32_t index) {
    // A neighbourhood holding the leaf met it when it took it in, and neither has moved since.
    const Entry& e = entries_[index];
    if (!anyHoodTakes(e)) return;
    struct Drop : btDbvt::ICollide {
        std::vector<Hood>* hoods;
        const Entry* e;
        uint32_t index;
        void Process(const btDbvtNode* n) override {
            Hood& h = (*hoods)[indexOf(n)];
            if (!takes(h, *e)) return;
            const auto it = std::find(h.leaves.begin(), h.leaves.end(), index);
            if (it != h.leaves.end()) h.leaves.erase(it);
        }
    } drop;
    drop.hoods = &hoods_;
    drop.e = &e;
    drop.index = index;
    hoodTree_.collideTV(hoodTree_.m_root, e.leaf->volume, drop);
}

void Broadphase::solidLeafArrived(uint32_t index) {
    // The tree's edits keep the other leaves in their walk order (a removal lifts the sibling
    // into the parent's place, an insertion puts a new parent above one node), so only the
    // changed leaf's place must be found: the list is in walk order, search it. The leaf's path
    // from the root is taken once for all the comparisons.
    if (!anyHoodTakes(entries_[index])) return;
    takeArrivedPath(index);
    struct Take : btDbvt::ICollide {
        Broadphase* self;
        uint32_t index;
        void Process(const btDbvtNode* n) override {
            Hood& h = self->hoods_[indexOf(n)];
            if (takes(h, self->entries_[index])) self->insertArrived(h, index);
        }
    } take;
    take.self = this;
    take.index = index;
    hoodTree_.collideTV(hoodTree_.m_root, entries_[index].leaf->volume, take);
}

void Broadphase::solidLeafMoved(uint32_t index, btDbvtVolume& fat) {
    // One look for the neighbourhoods of both places: most that held the leaf hold it again.
    const Entry& e = entries_[index];
    const btDbvtVolume was = e.leaf->volume;
    trees_[0].update(e.leaf, fat);
    if (!anyHoodTakes(e)) return;
    takeArrivedPath(index);
    struct Move : btDbvt::ICollide {
        Broadphase* self;
        uint32_t index;
        const btDbvtVolume* was;
        const btDbvtVolume* now;
        void Process(const btDbvtNode* n) override {
            Hood& h = self->hoods_[indexOf(n)];
            if (!takes(h, self->entries_[index])) return;
            // A neighbourhood holds the leaf exactly when its region meets the leaf's volume.
            if (Intersect(h.region, *was)) {
                const auto it = std::find(h.leaves.begin(), h.leaves.end(), index);
                if (it != h.leaves.end()) h.leaves.erase(it);
            }
            if (Intersect(h.region, *now)) self->insertArrived(h, index);
        }
    } move;
    move.self = this;
    move.index = index;
    move.was = &was;
    move.now = &entries_[index].leaf->volume;
    btDbvtVolume both;
    Merge(was, *move.now, both);
    hoodTree_.collideTV(hoodTree_.m_root, both, move);
}

void Broadphase::takeArrivedPath(uint32_t index) {
    path_.clear();
    for (const btDbvtNode* n = entries_[index].leaf; n; n = n->parent) path_.push_back(n);
    std::reverse(path_.begin(), path_.end());
}

void Broadphase::insertArrived(Hood& h, uint32_t index) {
    const auto at = std::lower_bound(h.leaves.begin(), h.leaves.end(), index,
                                     [this](uint32_t member, uint32_t) { return walksBeforeArrived(member); });
    h.leaves.insert(at, index);
}

bool Broadphase::walksBeforeArrived(uint32_t member) const {
    // Climb from the member to the first node on the arrived leaf's path (their deepest shared
    // ancestor): the side the member came up from decides. The path is short and in one array.
    const btDbvtNode* m = entries_[member].leaf;
    const btDbvtNode* const* path = path_.data();
    const size_t n = path_.size();
    for (;;) {
        const btDbvtNode* p = m->parent;
        for (size_t i = 0; i < n; ++i)
            if (path[i] == p) return m == p->childs[1];
        m = p;
    }
}

void Broadphase::gather(const Hood& h, std::vector<uint32_t>& out) const {
    struct Leaves : btDbvt::ICollide {
        const Broadphase* self;
        const Hood* h;
        std::vector<uint32_t>* out;
        void Process(const btDbvtNode* n) override {
            if (takes(*h, self->entries_[indexOf(n)])) out->push_back(indexOf(n));
        }
    } leaves;
    leaves.self = this;
    leaves.h = &h;
    out.clear();
    leaves.out = &out;
    trees_[0].collideTV(trees_[0].m_root, h.region, leaves);
}

void Broadphase::checkHood([[maybe_unused]] const Hood& h) const {
#ifndef NDEBUG
    if (!h.valid) return;
    // Into a kept list: a debug build's frames allocate no more than a release build's.
    gather(h, checkScratch_);
    assert(checkScratch_ == h.leaves && "a neighbourhood's list differs from a walk of its region");
#endif
}

void Broadphase::placeRegion(Hood& h) {
    if (h.regionLeaf) {
        hoodTree_.update(h.regionLeaf, h.region);
    } else {
        const auto index = static_cast<uint32_t>(&h - hoods_.data());
        h.regionLeaf = hoodTree_.insert(h.region, leafData(index));
    }
}

void Broadphase::removeRegion(Hood& h) {
    if (h.regionLeaf) hoodTree_.remove(h.regionLeaf);
    h.regionLeaf = nullptr;
}

Broadphase::Hood* Broadphase::findHood(NeighbourhoodId id) {
    if (!id.valid() || id.index >= hoods_.size()) return nullptr;
    Hood& h = hoods_[id.index];
    return h.open && h.generation == id.generation ? &h : nullptr;
}

NeighbourhoodId Broadphase::openNeighbourhood() {
    const uint32_t index = takeSlot(hoods_, freeHoods_);
    Hood& h = hoods_[index];
    h.open = true;
    setHoodState(h, false, false);
    h.leaves.reserve(kHoodRoom);  // made once per slot: a crowd's gathering then allocates nothing
    return NeighbourhoodId{index, h.generation};
}

void Broadphase::closeNeighbourhood(NeighbourhoodId id) {
    Hood* h = findHood(id);
    if (!h) return;
    const auto index = static_cast<uint32_t>(h - hoods_.data());
    if (activeHood_ == static_cast<int>(index)) activeHood_ = -1;
    h->open = false;
    setHoodState(*h, false, false);
    h->leaves.clear();
    removeRegion(*h);
    if (++h->generation == 0) h->generation = 1;
    freeHoods_.push_back(index);
}

void Broadphase::setHoodState(Hood& h, bool valid, bool skipsCharacters) {
    hoodsTakingCharacters_ -= h.valid && !h.skipsCharacters;
    h.valid = valid;
    h.skipsCharacters = skipsCharacters;
    hoodsTakingCharacters_ += h.valid && !h.skipsCharacters;
}

void Broadphase::beginLocal(NeighbourhoodId id, const btDbvtVolume& needed, float margin, bool skipCharacters) {
    activeHood_ = -1;
    Hood* h = findHood(id);
    if (!h) return;
    if (!h->valid || !h->region.Contain(needed) || h->skipsCharacters != skipCharacters) {
        const float m = std::isfinite(margin) ? std::max(margin, 0.f) : 0.f;
        const btVector3 grow(m, m, m);
        h->region = btDbvtVolume::FromMM(needed.Mins() - grow, needed.Maxs() + grow);
        setHoodState(*h, true, skipCharacters);
        gather(*h, h->leaves);
        placeRegion(*h);
    } else {
        checkHood(*h);
    }
    activeHood_ = static_cast<int>(h - hoods_.data());
}

}  // namespace engine
