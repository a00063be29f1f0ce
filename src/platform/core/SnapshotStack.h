#pragma once
// Snapshots of a list taken before calling out into hooks that may change it (add components,
// move children), for calls that may nest: each snapshot is appended to one buffer kept for the
// engine's life and taken off again when its scope ends, so a snapshot allocates only while the
// buffer grows, never in a steady frame.
//
//   SnapshotStack<Component*>::Snapshot comps(stack_, obj.components(), [](auto& c) { return c.get(); });
//   for (size_t i = 0; i < comps.size(); ++i) use(comps[i]);
//
// Lifetime: a Snapshot lives in one scope; snapshots end in the reverse order of their start.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SnapshotStack {
public:
    class Snapshot {
    public:
        template <class Range, class Project>
        Snapshot(SnapshotStack& stack, const Range& items, Project project)
            : stack_(stack), base_(stack.items_.size()) {
            for (const auto& item : items) stack_.items_.push_back(project(item));
            end_ = stack_.items_.size();
        }
        ~Snapshot() { stack_.items_.resize(base_); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        size_t size() const { return end_ - base_; }
        // By value: a nested snapshot may grow the buffer and move its items.
        T operator[](size_t i) const { return stack_.items_[base_ + i]; }

    private:
        SnapshotStack& stack_;
        size_t base_;
        size_t end_;
    };

private:
    std::vector<T> items_;
};

}  // namespace engine
