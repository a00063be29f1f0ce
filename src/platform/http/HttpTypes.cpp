/*
 * Fills request options from the engine's settings and gives each outcome a printable name;
 * fromSettings() starts from the defaults, so maxResponseBytes, which readSettings() leaves alone,
 * keeps its 16 MiB.
 */
#include "platform/http/HttpTypes.h"

#include "platform/core/Settings.h"

namespace engine {

HttpOptions HttpOptions::fromSettings() {
    HttpOptions o;
    o.readSettings();
    return o;
}

void HttpOptions::readSettings() {
    const auto& s = settings();
    connectTimeoutS = s.getDouble("net.connect_timeout_s");
    totalTimeoutS = s.getDouble("net.total_timeout_s");
    caFile = s.getString("net.ca_file");
}

const char* toText(HttpOutcome outcome) {
    switch (outcome) {
    case HttpOutcome::Success: return "Success";
    case HttpOutcome::HttpError: return "HttpError";
    case HttpOutcome::ConnectionError: return "ConnectionError";
    case HttpOutcome::Timeout: return "Timeout";
    case HttpOutcome::Aborted: return "Aborted";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

}  // namespace engine
