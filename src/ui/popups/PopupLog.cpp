#include "ui/popups/PopupLog.h"

#include "platform/core/Log.h"

namespace duvuzev::popuplog {

// Written straight to the engine's debug and error channels until the popup library links
// the game's switchable log; switching is this file's two lines.
void Log(std::string_view line) { engine::log().debug(line); }

void Error(std::string_view line) { engine::log().error(line); }

}  // namespace duvuzev::popuplog
