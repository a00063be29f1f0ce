/*
 * Keeps the hooks in one sorted list and runs a phase from a snapshot of pointers, so an insertion
 * by a hook can't disturb the walk. While runDepth_ is above zero, removal only sets a flag; the
 * outermost run erases the flagged hooks when it finishes.
 */
#include "platform/core/FrameHooks.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

ListenerId FrameHooks::add(FramePhase phase, std::function<void()> fn, int order) {
    auto hook = std::make_unique<Hook>(Hook{++nextId_, phase, order, false, std::move(fn)});
    // The upper bound puts a new hook after its equals: with orders 0, 0, 5 in a phase, another 0
    // goes third, before the 5.
    auto it = std::upper_bound(hooks_.begin(), hooks_.end(), hook, [](const auto& a, const auto& b) {
        return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
    });
    hooks_.insert(it, std::move(hook));
    return nextId_;
}

void FrameHooks::remove(ListenerId id) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const auto& h) { return h->id == id; });
    if (it == hooks_.end()) return;
    if (runDepth_ > 0) {
        // The running list may still point at it: erased when the run ends.
        (*it)->removed = true;
        removedWhileRunning_ = true;
        return;
    }
    hooks_.erase(it);
}

void FrameHooks::run(FramePhase phase, Log& log) {
    // A hook that runs a phase itself (no service does) gets a list of its own.
    std::vector<Hook*> nested;
    std::vector<Hook*>& list = runDepth_ == 0 ? running_ : nested;
    list.clear();
    for (const auto& h : hooks_)
        if (h->phase == phase && !h->removed) list.push_back(h.get());
    ++runDepth_;
    for (Hook* h : list) {
        // An earlier hook of this run may have removed this one after the snapshot was taken.
        if (h->removed) continue;
        try {
            h->fn();
        } catch (...) {
            log.fault("frame hook", describeCurrentException());
        }
    }
    --runDepth_;
    list.clear();
    if (runDepth_ == 0 && removedWhileRunning_) eraseRemoved();
}

void FrameHooks::eraseRemoved() {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const auto& h) { return h->removed; }), hooks_.end());
    removedWhileRunning_ = false;
}

void FrameHooks::clear() {
    // Clearing from inside a hook must not free the function that is executing.
    if (runDepth_ > 0) {
        for (auto& h : hooks_) h->removed = true;
        removedWhileRunning_ = true;
        return;
    }
    hooks_.clear();
}

size_t FrameHooks::count() const {
    return static_cast<size_t>(std::count_if(hooks_.begin(), hooks_.end(), [](const auto& h) { return !h->removed; }));
}

}  // namespace engine
