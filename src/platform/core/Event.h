#pragma once
// Multicast events: add returns a listener id; remove(id), removeAll().
// Listeners run in the order they were added; one added or removed during an invoke
// takes effect from the next invoke.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event(const Event& other) { copyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            removeAll();
            copyFrom(other);
        }
        return *this;
    }

    ListenerId add(Listener fn) {
        ListenerId id = ++nextId_;
        listeners_.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), 0}));
        return id;
    }
    bool remove(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if ((*it)->id == id && !(*it)->removedAt) {
                if (invoking_ > 0) (*it)->removedAt = ++clock_;  // still called by the invokes under way
                else listeners_.erase(it);
                return true;
            }
        return false;
    }
    void removeAll() {
        if (invoking_ == 0) {
            listeners_.clear();
            return;
        }
        for (auto& l : listeners_)
            if (!l->removedAt) l->removedAt = ++clock_;
    }
    size_t count() const {
        return static_cast<size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l->removedAt; }));
    }
    bool empty() const { return count() == 0; }

    // Calls the listeners present at its start, in order, without copying them (a copy of each
    // listener's state would be an allocation every invoke): each listener lives in its own
    // cell, so the list may grow under a call, and one removed meanwhile is erased only once
    // every invoke under way is done.
    void invoke(Args... args) const {
        const uint64_t start = ++clock_;
        const size_t n = listeners_.size();
        struct Depth {
            const Event& e;
            explicit Depth(const Event& ev) : e(ev) { ++e.invoking_; }
            ~Depth() {
                if (--e.invoking_ == 0) e.sweep();
            }
        } depth(*this);
        for (size_t i = 0; i < n; ++i) {
            const Entry* l = listeners_[i].get();
            if (l->removedAt && l->removedAt < start) continue;  // removed before this invoke began
            if (l->fn) l->fn(args...);
        }
    }
    void operator()(Args... args) const { invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        uint64_t removedAt;  // 0 while listed; else when it was removed (the clock below)
    };
    void sweep() const {
        std::erase_if(listeners_, [](const auto& l) { return l->removedAt != 0; });
    }
    void copyFrom(const Event& other) {
        for (const auto& l : other.listeners_)
            if (!l->removedAt) listeners_.push_back(std::make_unique<Entry>(Entry{l->id, l->fn, 0}));
        nextId_ = other.nextId_;
    }

    // Mutable: an invoke (const) defers the erasing of what its listeners removed.
    mutable std::vector<std::unique_ptr<Entry>> listeners_;
    ListenerId nextId_ = 0;
    mutable uint64_t clock_ = 0;  // orders removals against the starts of invokes
    mutable int invoking_ = 0;
};

}  // namespace engine
