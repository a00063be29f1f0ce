#pragma once
// Resumes suspended tasks at their phase of the frame (see Task.h for the awaits).
// Owned by the Engine. At shutdown every suspended task is resumed as cancelled so its
// frame unwinds and frees itself; awaits made after that point do not suspend.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/core/Task.h"

namespace engine {

class Scheduler {
public:
    struct Clock {
        double gameTime = 0;
        double realTime = 0;
        int64_t frame = 0;
    };

    void add(SchedulerAwaiter* awaiter, std::coroutine_handle<> h, const Clock& now);
    // Task phase: next-frame, delay and condition awaits that are due (or cancelled).
    void runTaskPhase(const Clock& now);
    // End-of-frame phase; awaits made during it wait for the next frame's end.
    void runEndOfFramePhase(const Clock& now);
    // Resumes everything as cancelled, repeatedly, until nothing waits (bounded).
    void shutdown();
    bool shuttingDown() const { return shuttingDown_; }
    size_t pendingCount() const { return waits_.size() + endOfFrame_.size(); }

private:
    struct Wait {
        SchedulerAwaiter* awaiter;
        std::coroutine_handle<> handle;
        int64_t frame;    // frame of suspension
        double due;       // for delays
    };
    static void resume(Wait& w, bool cancelled);

    std::vector<Wait> waits_;
    std::vector<Wait> endOfFrame_;
    // Working lists of the phases, kept between frames (an idle frame allocates nothing).
    std::vector<Wait> taskBatch_;
    std::vector<Wait> taskKeep_;
    std::vector<Wait> endOfFrameBatch_;
    bool shuttingDown_ = false;
};

}  // namespace engine
