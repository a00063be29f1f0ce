#pragma once
// Timers as subscriptions: one-shot, repeating, every frame, next frame; in game or real time.
//
// A timer tied to an owner object ends (without firing) as soon as that object stops being
// active in hierarchy — also through a parent, and even if it is re-activated before the next
// tick — or is destroyed. A plain timer (no owner) lives until disposed or fired.
// No timer fires in the frame it was subscribed in. A repeating timer's first tick is one
// period after the start; when a frame spans several periods it ticks once per elapsed period
// (at most limits::kTimerTicksPerFrame per frame), keeping its phase (no drift).
// An exception from a callback is logged to the fault channel and ends that timer.
//
// Lifetime: the Subscription is a weak handle; dropping it does not stop the timer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ObjectId.h"
#include "platform/core/Task.h"

namespace engine {

class GameObject;

class Subscription {
public:
    Subscription() = default;
    void dispose();
    bool active() const;

private:
    friend class Timers;
    struct State {
        bool disposed = false;
        uint64_t generation = 0;  // a record is used again for later timers; each use has its own
    };
    Subscription(std::shared_ptr<State> s, uint64_t generation) : state_(std::move(s)), generation_(generation) {}
    std::weak_ptr<State> state_;
    uint64_t generation_ = 0;
};

class Timers {
public:
    using Callback = std::function<void()>;
    using TickCallback = std::function<void(int64_t tick)>;

    // `owner` nullptr = a plain timer.
    Subscription after(double seconds, Callback fn, GameObject* owner = nullptr, TimeKind kind = TimeKind::Game);
    Subscription interval(double period, TickCallback fn, GameObject* owner = nullptr, TimeKind kind = TimeKind::Game);
    Subscription everyFrame(TickCallback fn, GameObject* owner = nullptr);
    Subscription nextFrame(Callback fn, GameObject* owner = nullptr);

    void beginFrame(int64_t frame, double gameTime, double realTime);
    void runPhase();
    void clear() { records_.clear(); }
    size_t count() const;
    // Makes cells ahead, so that `more` timers beyond those running now start without an
    // allocation (a match's preparation does it for the timers its fight starts).
    void reserve(size_t more);

private:
    enum class Kind { Once, Interval, EveryFrame, NextFrame };
    struct Record {
        Kind kind = Kind::Once;
        TimeKind timeKind = TimeKind::Game;
        double due = 0;
        double period = 0;
        int64_t subscribedFrame = 0;
        int64_t ticks = 0;
        Callback once;
        TickCallback tick;
        bool tied = false;
        ObjectId owner;
        uint64_t ownerDeactivations = 0;
        Subscription::State state;  // in the record: the loop reads it for every timer each frame
    };
    Subscription add(Record r, GameObject* owner);
    bool ownerGone(const Record& r) const;
    bool fire(Record& r);

    // Heap cells, so that a callback may append while its record runs; shared with the
    // subscriptions' weak handles.
    std::vector<std::shared_ptr<Record>> records_;
    // Finished cells, their callbacks dropped, kept for later timers (a new timer then needs no
    // cell of its own); a handle of an earlier use sees another generation.
    std::vector<std::shared_ptr<Record>> spare_;
    int64_t frame_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
};

}  // namespace engine
