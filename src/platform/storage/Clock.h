#pragma once
// Calendar time. Game code never reads the system clock: it asks engine::clock(), so a test
// (or a headless replay) can install a FakeClock and get the same dates every run.
// Frame and game time are the engine's (FrameTime); this clock is for dates only.
//
// Lifetime: the current clock is not owned by this module; whoever installs one with
// setCurrentClock keeps it alive until it installs another (or nullptr).

#include "platform/storage/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    // Now, of kind Utc.
    virtual DateTime utcNow() const = 0;
    // The local zone's offset east of UTC in minutes, as it is now.
    virtual int localOffsetMinutes() const = 0;

    // Now on the local wall clock, of kind Local.
    DateTime localNow() const { return utcNow().toLocal(localOffsetMinutes()); }
};

// The operating system's clock: sub-second UTC time and the OS time zone's current offset.
class SystemClock final : public Clock {
public:
    DateTime utcNow() const override;
    int localOffsetMinutes() const override;
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    // 2000-01-01T00:00:00Z, offset 0, unless told otherwise.
    FakeClock();
    explicit FakeClock(DateTime now, int offsetMinutes = 0);

    DateTime utcNow() const override { return now_; }
    int localOffsetMinutes() const override { return offsetMinutes_; }

    // A Local value is taken at the current offset; Unspecified counts as UTC.
    void set(DateTime now);
    // Saturates at the calendar's ends; negative seconds go back.
    void advance(double seconds) { now_ = now_.addSeconds(seconds); }
    void setOffset(int offsetMinutes) { offsetMinutes_ = offsetMinutes; }

private:
    DateTime now_;
    int offsetMinutes_ = 0;
};

// The current clock (a process-wide SystemClock until one is installed).
Clock& clock();
// Installs `c` as the current clock; nullptr restores the process default.
void setCurrentClock(Clock* c);

}  // namespace engine
