#pragma once
// The master data's log lines. They follow the game's switchable log once the app routes them
// there (SetRoute); until then debug lines go to the engine's debug channel and errors to its
// error channel (the data tool and the benchmarks never route them).

#include <string_view>

namespace duvuzev::msplog {

using LineFn = void (*)(std::string_view);

void Log(std::string_view text);
void Error(std::string_view text);
// nullptr restores the engine channels.
void SetRoute(LineFn log, LineFn error);

}  // namespace duvuzev::msplog
