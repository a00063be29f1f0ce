#pragma once
// The popup system's log lines. One place to point at the game's switchable log.

#include <string_view>

namespace duvuzev::popuplog {

void Log(std::string_view line);
void Error(std::string_view line);

}  // namespace duvuzev::popuplog
