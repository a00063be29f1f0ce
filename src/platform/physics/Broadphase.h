#pragma once
// The broadphase of a CollisionWorld: which records may touch a volume or a ray, before any
// shape is tested. Bounding-volume trees (the backend's, used on their own) hold the bounded
// records, one tree of solid records and one of triggers (a character's traces pass through
// triggers and the trigger step looks only for triggers, so neither walks the other's leaves);
// the large records (the floor, the outer walls, planes) are kept in a short list tested one by
// one. The trees are never rebalanced by address, so a seeded run visits leaves in the same
// order each time.
//
// It also keeps the neighbourhoods (CollisionWorld::beginLocal): a neighbourhood holds the solid
// records whose leaves met its region when it was gathered, in the order a walk of the solid tree
// visits them; a solid leaf added, moved or removed within the region is taken out of the list or
// put in at the place that walk would give it, so the list stays what a fresh walk would gather.
// A neighbourhood that skips characters leaves the records marked as characters' capsules out
// of its list (and out of that walk); their moves then cost it nothing.
//
// Records are named by their slot index in the world. Lifetime: owned by the world; an entry
// lives as long as the world, so a slot taken by a new record keeps the last bounds placed in it
// (the next move is measured from them). Neighbourhoods live from open to close.
// Internal to the physics module: only its .cpp files include this header (it names the
// backend's types).

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "platform/physics/CollisionWorld.h"

namespace engine {

// A free slot of `items` (one given back earlier, else a new one at the end).
template <class T>
uint32_t takeSlot(std::vector<T>& items, std::vector<uint32_t>& free) {
    if (!free.empty()) {
        const uint32_t index = free.back();
        free.pop_back();
        return index;
    }
    items.emplace_back();
    return static_cast<uint32_t>(items.size() - 1);
}

class Broadphase {
public:
    enum Kinds : uint8_t { kSolids = 1, kTriggers = 2, kBoth = 3 };

    Broadphase() = default;
    ~Broadphase();
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    // Puts the record in, or moves it, with world bounds mn..mx as a solid or a trigger (into
    // the other tree when that changed, into or out of the large list when its size did).
    void place(uint32_t index, const btVector3& mn, const btVector3& mx, bool trigger);
    // Takes the record out; nothing for one that is not in.
    void remove(uint32_t index);
    bool contains(uint32_t index) const { return index < entries_.size() && entries_[index].inWorld; }
    // The layer bit tested against a query's layer mask.
    void setGroup(uint32_t index, int group);
    // Marks the record as a character's capsule (see candidates' skipCharacters), or no longer.
    void setCharacter(uint32_t index, bool character);
    // The bounds as last placed (an empty box at the origin before any).
    const btDbvtVolume& bounds(uint32_t index) const { return entries_[index].bounds; }

    // The records of the given kinds in the broadphase whose bounds meet `volume` and whose
    // layer is in `mask`, into `out` (cleared first): the trees' leaves, then the large records.
    // Between beginLocal and endLocal, solids inside the neighbourhood's region come from it.
    // `skipCharacters` leaves out the records marked as characters' capsules.
    void candidates(const btDbvtVolume& volume, int mask, uint8_t kinds, std::vector<uint32_t>& out,
                    bool skipCharacters = false) const;
    // The records whose bounds the segment from-to crosses, as candidates() does for a volume.
    void candidatesAlongRay(const btVector3& from, const btVector3& to, int mask, uint8_t kinds,
                            std::vector<uint32_t>& out, bool skipCharacters = false);

    NeighbourhoodId openNeighbourhood();
    void closeNeighbourhood(NeighbourhoodId id);  // a stale or empty id is ignored
    // `needed` holds every query of the step; a region gathered again reaches `margin` beyond it.
    // With `skipCharacters` the list leaves the characters' capsules out. A stale or empty id
    // leaves no neighbourhood active.
    void beginLocal(NeighbourhoodId id, const btDbvtVolume& needed, float margin, bool skipCharacters = false);
    void endLocal() { activeHood_ = -1; }

private:
    struct Entry {
        bool inWorld = false;  // in a tree or in the list of large records
        bool large = false;
        bool placedAsTrigger = false;  // which tree (or which side of the large list) holds it
        bool character = false;        // a character's capsule (setCharacter)
        int group = 0;
        btDbvtVolume bounds = btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(0, 0, 0));  // as last placed
        btDbvtNode* leaf = nullptr;  // its tree leaf (bounds with slack); null when large
    };
    struct Hood {
        uint32_t generation = 1;
        bool open = false;
        bool valid = false;
        bool skipsCharacters = false;  // as gathered
        btDbvtVolume region;
        std::vector<uint32_t> leaves;
        btDbvtNode* regionLeaf = nullptr;  // in hoodTree_, with the region of its last gathering
    };

    static uint8_t kindOf(const Entry& e) { return e.placedAsTrigger ? kTriggers : kSolids; }
    // Whether the neighbourhood's list takes the record's leaf when the leaf meets its region.
    static bool takes(const Hood& h, const Entry& e) { return h.valid && !(e.character && h.skipsCharacters); }
    // Whether any neighbourhood's list may hold the record's leaf (none holds a character's when
    // every neighbourhood skips them).
    bool anyHoodTakes(const Entry& e) const { return !e.character || hoodsTakingCharacters_ > 0; }
    void setHoodState(Hood& h, bool valid, bool skipsCharacters);
    Entry& entry(uint32_t index);
    // A solid leaf is about to leave its place (moved or removed): the neighbourhoods that hold it
    // drop it.
    void solidLeafLeaving(uint32_t index);
    // A solid leaf has just been put in its (new) place: the neighbourhoods whose region meets it
    // take it in at its place in the walk order.
    void solidLeafArrived(uint32_t index);
    // A solid leaf moves to `fat`: the neighbourhoods meeting its old or new volume drop it or
    // take it in at its new place.
    void solidLeafMoved(uint32_t index, btDbvtVolume& fat);
    // The leaf's path from the root into path_, for walksBeforeArrived.
    void takeArrivedPath(uint32_t index);
    // Puts the arrived leaf (path_) into the neighbourhood's list at its place in the walk order.
    void insertArrived(Hood& h, uint32_t index);
    // Whether the member's leaf comes before the arrived leaf (path_) in a walk of the solid tree
    // (collideTV visits a node's second child before its first).
    bool walksBeforeArrived(uint32_t member) const;
    // The solid leaves a walk of the neighbourhood's region meets and its list takes, in walk
    // order, into `out` (cleared first).
    void gather(const Hood& h, std::vector<uint32_t>& out) const;
    // Debug builds: the neighbourhood's list is exactly what a walk of its region gathers.
    void checkHood(const Hood& h) const;
    Hood* findHood(NeighbourhoodId id);
    void placeRegion(Hood& h);
    void removeRegion(Hood& h);

    btDbvt trees_[2];  // [0] solids, [1] triggers
    std::vector<Entry> entries_;  // by record index
    std::vector<uint32_t> large_;  // record indices
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    std::vector<Hood> hoods_;
    std::vector<uint32_t> freeHoods_;
    int activeHood_ = -1;  // the neighbourhood between beginLocal and endLocal
    // The regions of the neighbourhoods, so that a changed leaf finds the few it lies in without
    // a look at every one (there is one per character motor).
    btDbvt hoodTree_;
    std::vector<const btDbvtNode*> path_;  // the arrived leaf's path from the root (kept: no allocation a move)
    int hoodsTakingCharacters_ = 0;  // valid neighbourhoods that do not skip characters
    mutable std::vector<uint32_t> checkScratch_;  // checkHood's walk (debug builds)
};

}  // namespace engine
