/*
 * Sends each line to the routed function or, when that pointer is null, to the engine's log. The
 * two pointers are tested separately, so one may be routed without the other.
 */
#include "masterdata/MSPLog.h"

#include "platform/core/Log.h"

namespace duvuzev::msplog {

namespace {
LineFn g_log = nullptr;
LineFn g_error = nullptr;
}  // namespace

void Log(std::string_view text) {
    if (g_log) g_log(text);
    else engine::log().debug(text);
}

void Error(std::string_view text) {
    if (g_error) g_error(text);
    else engine::log().error(text);
}

void SetRoute(LineFn log, LineFn error) {
    g_log = log;
    g_error = error;
}

}  // namespace duvuzev::msplog
