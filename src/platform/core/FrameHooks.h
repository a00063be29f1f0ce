#pragma once
// Per-frame work of the service families, by phase of the frame (FramePhase) and by order
// inside a phase (lower first; equal orders in the order they were added).
//
// A hook added while a phase runs first runs at that phase's next run; a hook removed while it
// runs is not called again, and the others still run. An exception from a hook is written to
// the fault channel and the next hook runs.
//
// An idle frame allocates nothing here: each hook is its own heap cell (stable while others are
// added), removals during a run are erased after it, and the list of the phase's hooks is a
// buffer kept between frames.
//
// Owned by the Engine; services add their hooks through Engine::addFrameHook.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"

namespace engine {

class Log;

enum class FramePhase { FrameStart, Physics, Tweens, LateUpdate };

class FrameHooks {
public:
    ListenerId add(FramePhase phase, std::function<void()> fn, int order);
    void remove(ListenerId id);
    void run(FramePhase phase, Log& log);
    void clear();
    size_t count() const;

private:
    struct Hook {
        ListenerId id;
        FramePhase phase;
        int order;
        bool removed = false;
        std::function<void()> fn;
    };
    void eraseRemoved();

    std::vector<std::unique_ptr<Hook>> hooks_;  // by phase, then order, then addition
    std::vector<Hook*> running_;                // the phase's hooks of the current run
    ListenerId nextId_ = 0;
    int runDepth_ = 0;
    bool removedWhileRunning_ = false;
};

}  // namespace engine
