#pragma once
// Frame-driven tasks: C++20 coroutines resumed only by the frame loop, on the main thread.
//
//   Task<int> load() { co_await endOfFrame(); co_return 3; }
//   Task<> run() { int n = co_await load(); ... }
//
// A task starts at once (its first segment runs inside the call) and suspends only at the
// awaits below. Awaiting a task yields its result or rethrows its fault. A task whose handle
// is dropped keeps running ("fire and forget"); if it then ends with a fault that nobody
// awaited, the fault is written to the always-on log with the task's origin (see forget()).
// Cancellation: pass a CancellationToken to an await; when cancelled the await throws
// OperationCanceled, which ends the task as cancelled (never reported as a fault).
//
// Lifetime: the coroutine frame lives until it has finished and its handle is gone.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/BlockHeap.h"

namespace engine {

class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("operation was cancelled") {}
};

// Shared flag: the source cancels, tokens observe.
class CancellationToken {
public:
    CancellationToken() = default;
    bool canBeCancelled() const { return state_ != nullptr; }
    bool isCancellationRequested() const { return state_ && *state_; }
    void throwIfCancellationRequested() const {
        if (isCancellationRequested()) throw OperationCanceled();
    }
    static CancellationToken none() { return {}; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<bool> s) : state_(std::move(s)) {}
    std::shared_ptr<bool> state_;
};

class CancellationSource {
public:
    CancellationSource() : state_(std::make_shared<bool>(false)) {}
    CancellationToken token() const { return CancellationToken(state_); }
    void cancel() { *state_ = true; }
    bool isCancellationRequested() const { return *state_; }

private:
    std::shared_ptr<bool> state_;
};

enum class TimeKind { Game, Real };

namespace detail {

// Writes an unobserved fault to the always-on log.
void reportUnobservedFault(const std::string& origin, const std::exception_ptr& error);

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    const char* origin = "task";  // a text for the program's life (see Task::forget)
    bool done = false;
    bool observed = false;
    bool handleAlive = true;

    // Frames come from the block heap: the same few coroutines run again and again in a match
    // (the pick-ups' top-up every five seconds), and a frame of a size seen before is reused.
    static void* operator new(std::size_t size) { return BlockHeap::allocate(size); }
    static void operator delete(void* frame) noexcept { BlockHeap::release(frame); }

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    bool faultedUnobserved() const;
};

template <class P>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        P& p = h.promise();
        p.done = true;
        std::coroutine_handle<> next = p.continuation ? p.continuation : std::noop_coroutine();
        if (!p.handleAlive) {
            // Nobody can await this task any more: report and free it here.
            if (p.faultedUnobserved()) reportUnobservedFault(p.origin, p.error);
            h.destroy();
        }
        return next;
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task;

namespace detail {
template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return h_ && h_.promise().done; }
    bool faulted() const { return done() && h_.promise().error != nullptr; }
    bool cancelled() const;
    bool succeeded() const { return done() && !h_.promise().error; }

    // Drops the handle; a later unobserved fault is logged under `origin`, a text that lasts
    // for the program (a literal: kept as it is, so forgetting a task copies nothing).
    void forget(const char* origin) {
        if (h_) h_.promise().origin = origin;
        release();
    }

    // Result of a finished task (rethrows its fault). Marks the fault as observed.
    decltype(auto) result() {
        auto& p = h_.promise();
        p.observed = true;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

    bool await_ready() const noexcept { return !h_ || h_.promise().done; }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { h_.promise().continuation = awaiting; }
    decltype(auto) await_resume() {
        if (!h_) throw std::logic_error("awaited an empty task");
        return result();
    }

private:
    void release() {
        if (!h_) return;
        auto& p = h_.promise();
        if (p.done) {
            if (p.faultedUnobserved()) detail::reportUnobservedFault(p.origin, p.error);
            h_.destroy();
        } else {
            p.handleAlive = false;  // the frame frees itself when it finishes
        }
        h_ = {};
    }

    Handle h_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
bool isCancellation(const std::exception_ptr& e);
}  // namespace detail

template <class T>
bool Task<T>::cancelled() const {
    return done() && h_.promise().error && detail::isCancellation(h_.promise().error);
}

// ---- Awaitables resumed by the frame loop (the Scheduler of the current Engine) ----

struct SchedulerAwaiter {
    enum class Kind { EndOfFrame, NextFrame, Delay, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    TimeKind timeKind = TimeKind::Game;
    std::function<bool()> condition;
    CancellationToken token;
    bool cancelledFlag = false;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {
        if (cancelledFlag) throw OperationCanceled();
    }
};

// Resumes in the end-of-frame phase of the current frame.
SchedulerAwaiter endOfFrame(CancellationToken token = {});
// Resumes in the task phase of the next frame.
SchedulerAwaiter nextFrame(CancellationToken token = {});
// Resumes in the task phase of the first frame at which `seconds` have passed.
SchedulerAwaiter delay(double seconds, TimeKind kind = TimeKind::Game, CancellationToken token = {});
// Resumes in the task phase of the first frame (from the next one) at which `condition` holds.
SchedulerAwaiter waitUntil(std::function<bool()> condition, CancellationToken token = {});

}  // namespace engine
