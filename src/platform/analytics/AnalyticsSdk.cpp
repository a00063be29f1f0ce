/*
 * Finds or creates the analytics service and turns the desktop backend's calls into text lines for
 * a log.
 */
#include "platform/analytics/AnalyticsSdk.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

AnalyticsSdk& AnalyticsSdk::of(Engine& engine) {
    if (auto* sdk = engine.findService<AnalyticsSdk>()) return *sdk;
    return engine.addService<AnalyticsSdk>(std::make_unique<RecordingAnalyticsBackend>());
}

void DesktopAnalyticsBackend::write(std::string_view line) {
    // Calling an empty std::function would throw, so without a sink the line goes to the engine's
    // log.
    if (log_) log_(line);
    else log().debug(line);
}

void DesktopAnalyticsBackend::logLoginEvent() { write("Analytics / login"); }

void DesktopAnalyticsBackend::setUserProperty(std::string_view name, std::string_view value) {
    write(fmt::format("Analytics / user property / {} = {}", name, value));
}

}  // namespace engine
