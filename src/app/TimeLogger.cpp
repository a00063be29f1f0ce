/*
 * Measures elapsed time between calls and formats it as log lines. Check reads the clock once,
 * derives both spans from that reading, and hands them to FormatLine, which depends on its
 * arguments alone.
 */
#include "app/TimeLogger.h"

#include <fmt/format.h>

#include "app/GameUtils.h"
#include "platform/storage/Clock.h"

namespace duvuzev {

namespace {
// Integer division drops any part of a millisecond; the result is negative if the clock was set
// back between the two readings.
int64_t millisecondsBetween(const engine::DateTime& earlier, const engine::DateTime& later) {
    return (later.ticks() - earlier.ticks()) / (engine::DateTime::kTicksPerSecond / 1000);
}
}  // namespace

TimeLogger::TimeLogger(std::string title)
    : title(std::move(title)), start(engine::clock().localNow()), check(start) {}

void TimeLogger::Check(std::string_view log) {
    if (!nowLogging) return;
    engine::DateTime now = engine::clock().localNow();
    int64_t sinceLast = millisecondsBetween(check, now);
    int64_t sinceStart = millisecondsBetween(start, now);
    check = now;
    GameUtils::Log(FormatLine(title, checkCount, sinceLast, sinceStart, log));
    // Raised after the line is written, so the first line carries #0.
    ++checkCount;
}

// Title "Load", count 2, spans 15 and 40 and text "done" give "[Load] #2 / 15ms / 40ms / done"; an
// empty title drops the brackets too.
std::string TimeLogger::FormatLine(std::string_view title, int32_t count, int64_t sinceLastMs, int64_t sinceStartMs,
                                   std::string_view log) {
    std::string prefix = title.empty() ? std::string() : fmt::format("[{}] ", title);
    return fmt::format("{}#{} / {}ms / {}ms / {}", prefix, count, sinceLastMs, sinceStartMs, log);
}

}  // namespace duvuzev
