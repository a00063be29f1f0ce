/*
 * Holds one process-wide set of log and crash-report functions, created from the engine's own on
 * first use. Set swaps the whole set but leaves none of the four functions empty, and Log and
 * Error look up the current set on each call, so a swap takes effect at once.
 */
#include "online/protocol/NetworkHooks.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <optional>

namespace duvuzev {

namespace {

std::optional<NetworkHooks>& slot() {
    static std::optional<NetworkHooks> hooks;
    // A second static, so the reset is registered once, on the first call, however often slot is
    // used.
    static const bool registered = [] {
        engine::Statics::registerReset([] { hooks.reset(); });
        return true;
    }();
    (void)registered;
    return hooks;
}

}  // namespace

NetworkHooks NetworkHooks::Defaults() {
    NetworkHooks h;
    // The log is looked up at each call, so the set holds nothing of the engine itself.
    h.debugLog = [](std::string_view t) { engine::log().debug(t); };
    h.errorLog = [](std::string_view t) { engine::log().error(t); };
    h.setCrashKey = [](std::string_view k, std::string_view v) { return engine::crashReporter().setCustomKey(k, v); };
    h.reportNonFatal = [](std::string_view type, std::string_view message) {
        return engine::crashReporter().recordNonFatal(type, message);
    };
    return h;
}

NetworkHooks& NetworkHooks::Current() {
    auto& s = slot();
    // Empty on first use and again after a statics reset; both times the defaults come back.
    if (!s) s = Defaults();
    return *s;
}

void NetworkHooks::Set(NetworkHooks hooks) {
    const NetworkHooks d = Defaults();
    // Gaps are filled from the defaults, not from the set in place before: passing only debugLog
    // returns the other three to the engine's.
    if (!hooks.debugLog) hooks.debugLog = d.debugLog;
    if (!hooks.errorLog) hooks.errorLog = d.errorLog;
    if (!hooks.setCrashKey) hooks.setCrashKey = d.setCrashKey;
    if (!hooks.reportNonFatal) hooks.reportNonFatal = d.reportNonFatal;
    slot() = std::move(hooks);
}

void NetworkHooks::Log(std::string_view text) { Current().debugLog(text); }
void NetworkHooks::Error(std::string_view text) { Current().errorLog(text); }

}  // namespace duvuzev
