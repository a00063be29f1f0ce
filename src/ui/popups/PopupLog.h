#pragma once
// The popup system's log lines. They follow the game's switchable log once the app routes
// them there (SetRoute); until then they go to the engine's debug and error channels.

#include <string_view>

namespace duvuzev::popuplog {

using LineFn = void (*)(std::string_view);

void Log(std::string_view line);
void Error(std::string_view line);
// nullptr restores the engine channels.
void SetRoute(LineFn log, LineFn error);

}  // namespace duvuzev::popuplog
