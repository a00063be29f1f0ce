#pragma once
// Bookkeeping of trigger contacts: which collider pairs touched at the last physics step, and the
// enter and exit events that follow from a new set of touching pairs.
//
// Each physics step the owner lists the pairs touching now (beginStep); the pairs new since the
// last step queue an Enter, the pairs gone queue an Exit, and flush() hands every queued event to
// the receiver in order. A collider that is disabled or destroyed is forgotten (forget): every pair
// it was in whose Enter was delivered queues an Exit for the other side, so an object that comes
// back later (a pooled object re-spawned) gets Enter again. Forgetting during a flush (a receiver
// disabling an object) appends to the running flush: the Exit comes after the events already
// queued, and a queued Enter of a forgotten pair is dropped, never delivered late.
//
// Lifetime: the user pointers of an event are those the pair was made with; the owner keeps them
// valid until the event is delivered (flush runs inside the step or the disable that queued it).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

// One side of a touching pair. `user` is the owner's back pointer, `tag` an opaque identity the
// owner can check for liveness before it dereferences `user`.
struct TriggerSide {
    ColliderId id;
    uint64_t serial = 0;
    void* user = nullptr;
    uint64_t tag = 0;
};

// Two colliders that touch, in canonical order (a has the lower serial).
struct TriggerPair {
    TriggerSide a;
    TriggerSide b;

    static TriggerPair make(const TriggerSide& x, const TriggerSide& y);
    bool involves(ColliderId id) const { return a.id == id || b.id == id; }
    bool sameAs(const TriggerPair& o) const { return a.serial == o.a.serial && b.serial == o.b.serial; }
    bool before(const TriggerPair& o) const { return a.serial != o.a.serial ? a.serial < o.a.serial : b.serial < o.b.serial; }
};

enum class TriggerEventKind : uint8_t { Enter, Exit };

struct TriggerEvent {
    TriggerEventKind kind;
    TriggerPair pair;
};

// Sorts by serials and drops duplicates (a trigger touching a trigger is listed from both sides);
// the first `sortedPrefix` pairs are in order already.
void canonicalise(std::vector<TriggerPair>& pairs, size_t sortedPrefix = 0);
// The same, merging through `spare` (its contents are lost; pairs may come back in its storage).
void canonicalise(std::vector<TriggerPair>& pairs, size_t sortedPrefix, std::vector<TriggerPair>& spare);

// The pure step rule: both inputs canonical; entered = current minus previous, exited = previous
// minus current, each in canonical order.
void diffPairs(const std::vector<TriggerPair>& previous, const std::vector<TriggerPair>& current,
               std::vector<TriggerPair>& entered, std::vector<TriggerPair>& exited);

class TriggerPairs {
public:
    using Receiver = std::function<void(const TriggerEvent&)>;

    // `current` need not be canonical, except its first `canonicalPrefix` pairs (the pairs kept
    // from the last step, already in order). Queues this step's exits, then its enters. The pairs
    // are taken: `current` comes back holding spare storage for the next step's list.
    void beginStep(std::vector<TriggerPair>& current, size_t canonicalPrefix = 0);
    // The same step when only some colliders were tested again: the pairs with a side for which
    // `changed(id)` is true give way to `fresh` (the pairs of those colliders touching now, in any
    // order, duplicates allowed; each has a changed side), every other pair stays as it is. The
    // same pairs and events as beginStep with the staying pairs followed by `fresh`, in one walk
    // of the list instead of a sort, merge and comparison of all of it. `fresh` comes back empty.
    template <class Changed>
    void beginStepChanged(std::vector<TriggerPair>& fresh, Changed&& changed);
    // The collider left the world (disabled or destroyed).
    void forget(ColliderId id);
    // Delivers every queued event, including those queued while delivering. A nested call
    // (from inside the receiver) returns at once; the outer call delivers what it queued.
    void flush(const Receiver& receive);
    void clear();

    const std::vector<TriggerPair>& pairs() const { return pairs_; }
    size_t queued() const { return queue_.size() - head_; }

private:
    struct Entry {
        TriggerPair pair;
        bool delivered = false;  // its Enter reached the receiver
    };
    Entry* findEntry(const TriggerPair& p);
    const Entry* entryFrom(const TriggerPair& p, size_t& at) const;

    std::vector<TriggerPair> pairs_;    // canonical, mirrors entries_
    std::vector<Entry> entries_;
    std::vector<TriggerEvent> queue_;
    size_t head_ = 0;
    bool flushing_ = false;
    std::vector<TriggerPair> entered_, exited_;  // scratch
    std::vector<Entry> nextEntries_;             // scratch
    std::vector<TriggerPair> merged_;            // scratch
    std::vector<TriggerPair> nextPairs_;         // scratch
};

template <class Changed>
void TriggerPairs::beginStepChanged(std::vector<TriggerPair>& fresh, Changed&& changed) {
    canonicalise(fresh, 0, merged_);
    entered_.clear();
    exited_.clear();
    nextEntries_.clear();
    nextPairs_.clear();
    // The old list and the fresh pairs, both in canonical order, walked together. A fresh pair
    // equal to an old one (which has a changed side) still touches; an old pair with a changed
    // side that no fresh pair matches has ended; a fresh pair with no old one has begun.
    size_t i = 0, j = 0;
    while (i < entries_.size() || j < fresh.size()) {
        const bool takeOld = j == fresh.size() || (i < entries_.size() && entries_[i].pair.before(fresh[j]));
        if (takeOld) {
            const Entry& old = entries_[i++];
            if (changed(old.pair.a.id) || changed(old.pair.b.id)) {
                if (old.delivered) exited_.push_back(old.pair);  // an exit only answers a delivered enter
                continue;
            }
            nextEntries_.push_back(old);
            nextPairs_.push_back(old.pair);
            continue;
        }
        const TriggerPair& p = fresh[j++];
        bool delivered = false;
        if (i < entries_.size() && entries_[i].pair.sameAs(p)) {
            delivered = entries_[i].delivered;
            ++i;
        } else {
            entered_.push_back(p);
        }
        nextEntries_.push_back(Entry{p, delivered});
        nextPairs_.push_back(p);
    }
    for (const TriggerPair& p : exited_) queue_.push_back(TriggerEvent{TriggerEventKind::Exit, p});
    entries_.swap(nextEntries_);
    pairs_.swap(nextPairs_);
    fresh.clear();
    for (const TriggerPair& p : entered_) queue_.push_back(TriggerEvent{TriggerEventKind::Enter, p});
}

}  // namespace engine
