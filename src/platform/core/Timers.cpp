/*
 * Keeps timer records and fires those that are due. The subscribing calls each fill a Record and
 * pass it to add(), which returns a handle that can end it. Once a frame, beginFrame() must set
 * the frame number and both clocks before runPhase() fires the records and sweeps out the finished
 * ones. Ending a timer just sets its disposed flag; the sweep later moves the cell to spare_,
 * where add() takes it for a new timer.
 */
#include "platform/core/Timers.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/LoopLimits.h"

namespace engine {

// Cells are reused, so the generation must match: a handle of generation 4 does nothing to a cell
// that now runs generation 5.
void Subscription::dispose() {
    if (auto s = state_.lock(); s && s->generation == generation_) s->disposed = true;
}

bool Subscription::active() const {
    auto s = state_.lock();
    return s && s->generation == generation_ && !s->disposed;
}

Subscription Timers::add(Record r, GameObject* owner) {
    // runPhase() skips a record until the frame number has passed this one: a timer added in frame
    // 10 is first looked at in frame 11.
    r.subscribedFrame = frame_;
    if (owner) {
        r.tied = true;
        r.owner = owner->id();
        // Remembering the count lets ownerGone() notice an owner that was switched off and on
        // again between two phases.
        r.ownerDeactivations = owner->deactivationCount();
        if (!owner->activeInHierarchy()) r.state.disposed = true;  // an inactive owner never ticks
    }
    std::shared_ptr<Record> record;
    if (spare_.empty()) {
        record = std::make_shared<Record>(std::move(r));
    } else {
        record = std::move(spare_.back());
        spare_.pop_back();
        // Read before the assignment below overwrites the state, then put back one higher, so that
        // handles to the cell's earlier timer stay dead.
        const uint64_t generation = record->state.generation + 1;
        *record = std::move(r);
        record->state.generation = generation;
    }
    // The handle shares the record's lifetime and points at its flag.
    const uint64_t generation = record->state.generation;
    Subscription sub(std::shared_ptr<Subscription::State>(record, &record->state), generation);
    records_.push_back(std::move(record));
    return sub;
}

Subscription Timers::after(double seconds, Callback fn, GameObject* owner, TimeKind kind) {
    Record r;
    r.kind = Kind::Once;
    r.timeKind = kind;
    // Counted from the clock value of the last beginFrame(), not from the moment of the call.
    r.due = (kind == TimeKind::Game ? gameTime_ : realTime_) + seconds;
    r.once = std::move(fn);
    return add(std::move(r), owner);
}

Subscription Timers::interval(double period, TickCallback fn, GameObject* owner, TimeKind kind) {
    Record r;
    r.kind = Kind::Interval;
    r.timeKind = kind;
    r.period = period > 0 ? period : 0;
    r.due = (kind == TimeKind::Game ? gameTime_ : realTime_) + r.period;
    r.tick = std::move(fn);
    return add(std::move(r), owner);
}

Subscription Timers::everyFrame(TickCallback fn, GameObject* owner) {
    Record r;
    r.kind = Kind::EveryFrame;
    r.timeKind = TimeKind::Game;
    r.tick = std::move(fn);
    return add(std::move(r), owner);
}

Subscription Timers::nextFrame(Callback fn, GameObject* owner) {
    Record r;
    r.kind = Kind::NextFrame;
    r.timeKind = TimeKind::Game;
    r.once = std::move(fn);
    return add(std::move(r), owner);
}

void Timers::beginFrame(int64_t frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
}

bool Timers::ownerGone(const Record& r) const {
    if (!r.tied) return false;
    GameObject* o = detail::resolveObject(r.owner);
    return !o || !o->activeInHierarchy() || o->deactivationCount() != r.ownerDeactivations;
}

// Returns false when the record is finished.
bool Timers::fire(Record& r) {
    double now = r.timeKind == TimeKind::Game ? gameTime_ : realTime_;
    try {
        switch (r.kind) {
        case Kind::Once:
            if (now < r.due) return true;
            // Set before the call, so the handle already reads as inactive inside the callback.
            r.state.disposed = true;
            if (r.once) r.once();
            return false;
        case Kind::NextFrame:
            r.state.disposed = true;
            if (r.once) r.once();
            return false;
        case Kind::EveryFrame:
            if (r.tick) r.tick(r.ticks++);
            return true;
        case Kind::Interval:
            // Catches up on missed ticks: with period 1, due 1 and now 3.5 it ticks for 1, 2 and 3
            // and leaves due at 4. Ticks beyond the cap stay owed to the next frame, since due
            // moves on only with each tick. The callback may dispose its own timer, which ends the
            // loop.
            for (int tick = 0; tick < limits::kTimerTicksPerFrame && now >= r.due && !r.state.disposed; ++tick) {
                r.due += r.period > 0 ? r.period : 1e-9;
                if (r.tick) r.tick(r.ticks++);
                // The tick may have deactivated or destroyed the owner, so this is checked before
                // another tick runs.
                if (ownerGone(r)) return false;
            }
            return true;
        }
    } catch (...) {
        // A callback that throws is logged and loses its timer; the other timers still run.
        log().fault("timer callback", describeCurrentException());
        r.state.disposed = true;
        return false;
    }
    return true;
}

void Timers::runPhase() {
    // Callbacks may subscribe more timers: index over the records present at the start.
    size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        Record* r = records_[i].get();  // stable: records are heap cells, callbacks may append
        if (r->state.disposed) continue;
        if (ownerGone(*r)) {
            r->state.disposed = true;
            continue;
        }
        if (r->subscribedFrame >= frame_) continue;
        if (!fire(*r)) r->state.disposed = true;
    }
    // Closes the gaps in place and keeps the order: of A, B, C with B finished, C moves to slot 1
    // and B's cell goes to the spares. The loop covers the whole list, so timers added during this
    // phase are kept too.
    size_t kept = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        std::shared_ptr<Record>& r = records_[i];
        if (!r->state.disposed) {
            if (i != kept) records_[kept] = std::move(r);
            ++kept;
            continue;
        }
        r->once = nullptr;  // what the callbacks hold goes now, as when the cell itself went
        r->tick = nullptr;
        spare_.push_back(std::move(r));
    }
    // Cuts off the tail, whose pointers have all been moved away.
    records_.resize(kept);
}

void Timers::reserve(size_t more) {
    while (spare_.size() < more) spare_.push_back(std::make_shared<Record>());
    // Every cell may be running, or be back in the spares, at once.
    const size_t cells = records_.size() + spare_.size();
    // With 3 records present, no spares and more = 5, both lists get room for 8, so moving cells
    // between them does not reallocate.
    records_.reserve(cells);
    spare_.reserve(cells);
}

// Disposed records stay in the list until the next sweep, so they are left out here.
size_t Timers::count() const {
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->state.disposed; }));
}

}  // namespace engine
