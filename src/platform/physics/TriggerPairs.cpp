#include "platform/physics/TriggerPairs.h"

#include <algorithm>
#include <iterator>

namespace engine {

TriggerPair TriggerPair::make(const TriggerSide& x, const TriggerSide& y) {
    return y.serial < x.serial ? TriggerPair{y, x} : TriggerPair{x, y};
}

void canonicalise(std::vector<TriggerPair>& pairs, size_t sortedPrefix) {
    std::vector<TriggerPair> spare;
    canonicalise(pairs, sortedPrefix, spare);
}

void canonicalise(std::vector<TriggerPair>& pairs, size_t sortedPrefix, std::vector<TriggerPair>& spare) {
    // Only the rest needs sorting; merged with the sorted part, the list is in order. The merge
    // goes through `spare` (kept by the caller) instead of a buffer of its own each step; like
    // an in-place merge it keeps equal pairs of the sorted part first.
    const auto before = [](const TriggerPair& l, const TriggerPair& r) { return l.before(r); };
    const auto middle = pairs.begin() + static_cast<std::ptrdiff_t>(std::min(sortedPrefix, pairs.size()));
    std::sort(middle, pairs.end(), before);
    if (middle != pairs.begin() && middle != pairs.end()) {
        spare.clear();
        std::merge(pairs.begin(), middle, middle, pairs.end(), std::back_inserter(spare), before);
        pairs.swap(spare);
    }
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const TriggerPair& l, const TriggerPair& r) { return l.sameAs(r); }),
                pairs.end());
}

void diffPairs(const std::vector<TriggerPair>& previous, const std::vector<TriggerPair>& current,
               std::vector<TriggerPair>& entered, std::vector<TriggerPair>& exited) {
    entered.clear();
    exited.clear();
    size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i].before(current[j]))) {
            exited.push_back(previous[i++]);
        } else if (i == previous.size() || current[j].before(previous[i])) {
            entered.push_back(current[j++]);
        } else {
            ++i;
            ++j;
        }
    }
}

TriggerPairs::Entry* TriggerPairs::findEntry(const TriggerPair& p) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), p,
                               [](const Entry& e, const TriggerPair& key) { return e.pair.before(key); });
    return (it != entries_.end() && it->pair.sameAs(p)) ? &*it : nullptr;
}

// entries_ is in canonical order like the lists walked along it: each pair's entry is looked
// for from where the last one was found.
const TriggerPairs::Entry* TriggerPairs::entryFrom(const TriggerPair& p, size_t& at) const {
    while (at < entries_.size() && entries_[at].pair.before(p)) ++at;
    return at < entries_.size() && entries_[at].pair.sameAs(p) ? &entries_[at] : nullptr;
}

void TriggerPairs::beginStep(std::vector<TriggerPair>& current, size_t canonicalPrefix) {
    canonicalise(current, canonicalPrefix, merged_);
    diffPairs(pairs_, current, entered_, exited_);
    // An exit only answers an enter that was delivered.
    size_t at = 0;
    for (const TriggerPair& p : exited_) {
        const Entry* old = entryFrom(p, at);
        if (old && old->delivered) queue_.push_back(TriggerEvent{TriggerEventKind::Exit, p});
    }
    at = 0;
    nextEntries_.clear();
    for (const TriggerPair& p : current) {
        const Entry* old = entryFrom(p, at);
        nextEntries_.push_back(Entry{p, old && old->delivered});
    }
    entries_.swap(nextEntries_);
    pairs_.swap(current);
    current.clear();
    for (const TriggerPair& p : entered_) queue_.push_back(TriggerEvent{TriggerEventKind::Enter, p});
}

void TriggerPairs::forget(ColliderId id) {
    if (!id.valid()) return;
    size_t keep = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].pair.involves(id)) {
            if (entries_[i].delivered) queue_.push_back(TriggerEvent{TriggerEventKind::Exit, entries_[i].pair});
            continue;
        }
        entries_[keep++] = entries_[i];
    }
    entries_.resize(keep);
    pairs_.clear();
    for (const Entry& e : entries_) pairs_.push_back(e.pair);
}

void TriggerPairs::flush(const Receiver& receive) {
    if (flushing_) return;
    flushing_ = true;
    struct Reset {
        TriggerPairs& self;
        ~Reset() {
            self.flushing_ = false;
            if (self.head_ == self.queue_.size()) {
                self.queue_.clear();
                self.head_ = 0;
            }
        }
    } reset{*this};
    while (head_ < queue_.size()) {
        const TriggerEvent ev = queue_[head_++];
        if (ev.kind == TriggerEventKind::Enter) {
            Entry* e = findEntry(ev.pair);
            if (!e || e->delivered) continue;  // forgotten (or already entered) since it was queued
            e->delivered = true;
        }
        if (receive) receive(ev);
    }
}

void TriggerPairs::clear() {
    pairs_.clear();
    entries_.clear();
    queue_.clear();
    head_ = 0;
}

}  // namespace engine
