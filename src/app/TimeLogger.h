#pragma once
// A developer's stopwatch: each Check writes one developer-log line with how long it has been
// since the previous check and since the logger was made, then counts the check. Dates come
// from the clock service (never the system clock directly), so a fake clock gives the same
// line every run. A plain record; nothing in the game's flows uses it.
//
// Line: ["[" title "] "] "#" count " / " ms since the last check "ms / " ms since start "ms / " text

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/DateTime.h"

namespace duvuzev {

class TimeLogger {
public:
    // `start` and `check` are now on the local clock.
    explicit TimeLogger(std::string title = {});

    std::string title;
    engine::DateTime start;
    engine::DateTime check;
    int32_t checkCount = 0;
    // Kept for the developer's console filter; the desktop log has no such filter.
    bool withConsoleProFilter = false;
    bool nowLogging = true;

    // Nothing happens while nowLogging is off: no line, no count, `check` stays.
    void Check(std::string_view log);

    // The line Check writes for these figures (the count before it is raised).
    static std::string FormatLine(std::string_view title, int32_t count, int64_t sinceLastMs, int64_t sinceStartMs,
                                  std::string_view log);
};

}  // namespace duvuzev
