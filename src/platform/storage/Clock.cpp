/*
 * Supplies calendar time from the operating system or from a settable test clock, and holds the
 * process-wide pointer that clock() follows, falling back to a SystemClock while none is
 * installed.
 */
#include "platform/storage/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemClock::utcNow() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    const auto now = DateTime::fromTicks(DateTime::kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
    // A system clock outside the years 1..9999 is broken; the epoch is the least surprising answer.
    return now ? *now : *DateTime::fromTicks(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
}

int SystemClock::localOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC and includes daylight saving: 19800 gives 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

FakeClock::FakeClock() : FakeClock(*DateTime::fromCivil(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc)) {}

// offsetMinutes_ is initialized before the body runs, because set reads it for a Local value:
// 12:00 at offset 120 is stored as 10:00 UTC.
FakeClock::FakeClock(DateTime now, int offsetMinutes) : offsetMinutes_(offsetMinutes) { set(now); }

void FakeClock::set(DateTime now) {
    now_ = now.kind() == DateTimeKind::Local ? now.toUtc(offsetMinutes_) : now.withKind(DateTimeKind::Utc);
}

namespace {
Clock* g_current = nullptr;
Clock& defaultClock() {
    static SystemClock c;
    return c;
}
}  // namespace

Clock& clock() { return g_current ? *g_current : defaultClock(); }
void setCurrentClock(Clock* c) { g_current = c; }

}  // namespace engine
