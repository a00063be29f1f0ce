#include "platform/analytics/AnalyticsSdk.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

AnalyticsSdk& AnalyticsSdk::of(Engine& engine) {
    if (auto* sdk = engine.findService<AnalyticsSdk>()) return *sdk;
    return engine.addService<AnalyticsSdk>(std::make_unique<RecordingAnalyticsBackend>());
}

void DesktopAnalyticsBackend::logLoginEvent() { log().debug("Analytics / login"); }

void DesktopAnalyticsBackend::setUserProperty(std::string_view name, std::string_view value) {
    log().debug(fmt::format("Analytics / user property / {} = {}", name, value));
}

}  // namespace engine
