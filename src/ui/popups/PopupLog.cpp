/*
 * Sends each line to the routed function if one is set, else to the engine's log; the two routes
 * are process-wide and tested separately.
 */
#include "ui/popups/PopupLog.h"

#include "platform/core/Log.h"

namespace duvuzev::popuplog {

namespace {
LineFn g_log = nullptr;
LineFn g_error = nullptr;
}  // namespace

void Log(std::string_view line) {
    if (g_log) g_log(line);
    else engine::log().debug(line);
}

void Error(std::string_view line) {
    if (g_error) g_error(line);
    else engine::log().error(line);
}

void SetRoute(LineFn log, LineFn error) {
    g_log = log;
    g_error = error;
}

}  // namespace duvuzev::popuplog
