#pragma once
// The frame loop's bounds. Each stops one kind of runaway work from stalling a frame (or the
// shutdown) for ever, at a count no sound game reaches; what is left over waits for the next
// frame (or is dropped, where said).

namespace engine::limits {

// Start passes per start phase: an onStart may enable components whose own onStart belongs to
// the same frame; a chain longer than this is a component enabling new ones in a loop.
inline constexpr int kStartPasses = 16;

// Fixed physics steps per frame: after a stall (a debugger, a slow disk) game time would ask
// for hundreds of 0.02 s steps at once, which stall the next frame in turn; past this count
// the backlog is dropped.
inline constexpr int kFixedStepsPerFrame = 32;

// The longest frame game time follows (seconds): a longer real frame advances game time by
// this much only, so one stall cannot move the match by seconds.
inline constexpr double kMaximumDeltaTime = 1.0 / 3.0;

// Destroy passes per frame: an onDestroy may destroy further objects, which are freed in the
// same frame; what a longer chain destroys waits for the next frame.
inline constexpr int kDestroyPasses = 8;

// Rounds of cancelling suspended tasks at shutdown: a task that keeps awaiting after it was
// cancelled is dropped (its frame leaks) rather than spinning the shutdown.
inline constexpr int kShutdownTaskRounds = 64;

// Ticks a repeating timer may catch up in one frame after a stall.
inline constexpr int kTimerTicksPerFrame = 64;

}  // namespace engine::limits
