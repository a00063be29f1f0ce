/*
 * Parks suspended coroutines and resumes them at fixed points of the frame. A co_await on an
 * awaiter built here passes await_ready, which may skip the suspension, and then await_suspend,
 * which hands the awaiter's address and the coroutine handle to Scheduler::add. The two phases
 * later resume what is due or cancelled, each working on a list swapped out of the way so that
 * resumed tasks can wait again. shutdown() empties both lists by resuming everything as cancelled.
 */
#include "platform/core/Scheduler.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LoopLimits.h"

namespace engine {

namespace detail {

// An exception_ptr does not show its type, so the exception is rethrown and caught here. Null
// counts as no cancellation.
bool isCancellation(const std::exception_ptr& e) {
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool TaskPromiseBase::faultedUnobserved() const { return error && !observed && !isCancellation(error); }

void reportUnobservedFault(const std::string& origin, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        log().fault(fmt::format("unawaited task '{}'", origin), describeCurrentException());
    }
}

}  // namespace detail

// Returning true lets the coroutine carry on without suspending, with the wait marked as
// cancelled. await_suspend is then not called, so it can rely on a current Engine.
bool SchedulerAwaiter::await_ready() const {
    if (token.isCancellationRequested()) {
        const_cast<SchedulerAwaiter*>(this)->cancelledFlag = true;
        return true;
    }
    if (!Engine::hasCurrent() || Engine::current().scheduler().shuttingDown()) {
        const_cast<SchedulerAwaiter*>(this)->cancelledFlag = true;
        return true;
    }
    return false;
}

void SchedulerAwaiter::await_suspend(std::coroutine_handle<> h) {
    Engine& e = Engine::current();
    e.scheduler().add(this, h, e.schedulerClock());
}

SchedulerAwaiter endOfFrame(CancellationToken token) {
    SchedulerAwaiter a;
    a.kind = SchedulerAwaiter::Kind::EndOfFrame;
    a.token = std::move(token);
    return a;
}

SchedulerAwaiter nextFrame(CancellationToken token) {
    SchedulerAwaiter a;
    a.kind = SchedulerAwaiter::Kind::NextFrame;
    a.token = std::move(token);
    return a;
}

SchedulerAwaiter delay(double seconds, TimeKind kind, CancellationToken token) {
    SchedulerAwaiter a;
    a.kind = SchedulerAwaiter::Kind::Delay;
    a.seconds = seconds;
    a.timeKind = kind;
    a.token = std::move(token);
    return a;
}

SchedulerAwaiter waitUntil(std::function<bool()> condition, CancellationToken token) {
    SchedulerAwaiter a;
    a.kind = SchedulerAwaiter::Kind::Until;
    a.condition = std::move(condition);
    a.token = std::move(token);
    return a;
}

void Scheduler::add(SchedulerAwaiter* awaiter, std::coroutine_handle<> h, const Clock& now) {
    // A game-time delay of 0.5 made at 10.0 gets due 10.5. The other kinds leave due at 0 and it
    // is not read for them.
    Wait w{awaiter, h, now.frame, 0.0};
    if (awaiter->kind == SchedulerAwaiter::Kind::Delay)
        w.due = (awaiter->timeKind == TimeKind::Game ? now.gameTime : now.realTime) + awaiter->seconds;
    if (awaiter->kind == SchedulerAwaiter::Kind::EndOfFrame) endOfFrame_.push_back(w);
    else waits_.push_back(w);
}

void Scheduler::resume(Wait& w, bool cancelled) {
    // Written before the resume: the awaiter normally lives in the coroutine's frame and may be
    // gone once the coroutine has run on, so w.awaiter must not be used after this call.
    w.awaiter->cancelledFlag = cancelled;
    w.handle.resume();
}

void Scheduler::runTaskPhase(const Clock& now) {
    // Take the list: resumed tasks that wait again land in a fresh list for later frames. The
    // three buffers trade places and keep their capacity, so a frame allocates nothing once
    // they have grown to the number of waiting tasks.
    std::vector<Wait>& current = taskBatch_;
    current.clear();
    current.swap(waits_);
    std::vector<Wait>& keep = taskKeep_;
    keep.clear();
    for (size_t i = 0; i < current.size(); ++i) {
        Wait& w = current[i];
        bool cancelled = w.awaiter->token.isCancellationRequested();
        bool due = false;
        // A wait made in frame 7 is first tested in frame 8, so even a delay of 0 skips to a later
        // frame. Cancellation is not held back by this test.
        if (!cancelled && w.frame < now.frame) {
            switch (w.awaiter->kind) {
            case SchedulerAwaiter::Kind::NextFrame: due = true; break;
            case SchedulerAwaiter::Kind::Delay:
                due = (w.awaiter->timeKind == TimeKind::Game ? now.gameTime : now.realTime) >= w.due;
                break;
            case SchedulerAwaiter::Kind::Until: {
                try {
                    due = !w.awaiter->condition || w.awaiter->condition();
                } catch (...) {
                    log().fault("waitUntil condition", describeCurrentException());
                    // After a throwing condition the task is resumed as cancelled rather than
                    // asked again next frame.
                    cancelled = true;
                }
                break;
            }
            case SchedulerAwaiter::Kind::EndOfFrame: due = true; break;
            }
        }
        if (cancelled || due) resume(w, cancelled);
        else keep.push_back(w);
    }
    // Older waits go before those added during this pass, which keeps tasks in the order they
    // began to wait.
    keep.insert(keep.end(), waits_.begin(), waits_.end());
    waits_.swap(keep);
    keep.clear();
    current.clear();
}

void Scheduler::runEndOfFramePhase(const Clock&) {
    // Awaits made while this phase runs land in endOfFrame_ again: they wait for the next
    // frame's end, so a task awaiting the end of the frame twice resumes once per frame.
    std::vector<Wait>& current = endOfFrameBatch_;
    current.clear();
    current.swap(endOfFrame_);
    // There is no frame test, so a wait made earlier in this frame ends now. A cancelled one also
    // stays parked until here, because runTaskPhase does not look at this list.
    for (size_t i = 0; i < current.size(); ++i) resume(current[i], current[i].awaiter->token.isCancellationRequested());
    current.clear();
}

void Scheduler::shutdown() {
    // Set before the first resume, so that awaits made by unwinding tasks see it in await_ready
    // and do not suspend again.
    shuttingDown_ = true;
    for (int round = 0; round < limits::kShutdownTaskRounds && pendingCount() > 0; ++round) {
        std::vector<Wait> all;
        all.swap(waits_);
        all.insert(all.end(), endOfFrame_.begin(), endOfFrame_.end());
        endOfFrame_.clear();
        for (auto& w : all) resume(w, true);
    }
    // Anything still waiting refused to end; drop it rather than spin (its frame leaks).
    waits_.clear();
    endOfFrame_.clear();
}

}  // namespace engine
