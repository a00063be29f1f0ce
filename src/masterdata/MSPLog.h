#pragma once
// The master data's two log lines go through here, so they can follow the game's
// switchable log (GameUtils.Log / GameUtils.Error) once the app foundation provides it.
// Until then debug lines go to the engine's debug channel and errors to its error channel.

#include <string_view>

#include "platform/core/Log.h"

namespace duvuzev::msplog {

inline void Log(std::string_view text) { engine::log().debug(text); }
inline void Error(std::string_view text) { engine::log().error(text); }

}  // namespace duvuzev::msplog
