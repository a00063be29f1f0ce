#pragma once
// Named per-object sequences: coroutines run on a GameObject by the frame loop.
//
//   Sequence spin(float t) { while (...) { co_await seq::nextFrame(); } }
//   engine.sequences().start(obj, "Spin", spin(1.f));
//
// The first segment runs inside start(). A sequence waits for the next frame, for seconds of
// game time, or for the end of the frame. It ends when its object is deactivated (also
// through a parent) or destroyed, or when stopped by name or all at once; an ended sequence's
// frame is destroyed at once (its locals are destroyed, nothing after the await runs).
// Starting one on an inactive object does nothing. A fault inside a sequence is logged with
// its name and ends it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ObjectId.h"

namespace engine {

class GameObject;

class [[nodiscard]] Sequence {
public:
    enum class WaitKind { None, NextFrame, Seconds, EndOfFrame };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::exception_ptr error;

        Sequence get_return_object() noexcept {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace seq {
struct WaitAwaiter {
    Sequence::WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
inline WaitAwaiter nextFrame() { return {Sequence::WaitKind::NextFrame}; }
inline WaitAwaiter seconds(double s) { return {Sequence::WaitKind::Seconds, s}; }
inline WaitAwaiter endOfFrame() { return {Sequence::WaitKind::EndOfFrame}; }
}  // namespace seq

// Runs every sequence of one Engine. Owned by the Engine.
class SequenceRunner {
public:
    ~SequenceRunner();

    // Returns false (and drops the sequence) when the object is missing or inactive.
    bool start(GameObject& owner, std::string name, Sequence sequence);
    void stop(GameObject& owner, std::string_view name);
    void stopAll(GameObject& owner);
    bool isRunning(const GameObject& owner, std::string_view name) const;
    size_t count() const;

    // Frame phases.
    void beginFrame(int64_t frame, double gameTime);
    void runSequencePhase(int64_t frame, double gameTime);
    void runEndOfFramePhase(int64_t frame);
    void clear();

private:
    struct Record {
        ObjectId owner;
        std::string name;
        Sequence::Handle handle;
        int64_t frame = 0;  // frame of the last suspension
        int64_t endOfFrameNotBefore = 0;
        double due = 0;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    void step(Record& r, int64_t frame, double gameTime);
    void finish(Record& r);
    void sweep();

    std::vector<std::unique_ptr<Record>> records_;
    int64_t frame_ = 0;
    double gameTime_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
