#pragma once
// The narrow ways out of the request queue and its overlay: the game's switchable log and
// the crash reporter. The defaults write to the engine log's debug and error channels and to
// engine::crashReporter(); the app binds the log to its own switch. Reset with the statics,
// so every engine (and test) starts from the defaults.

#include "platform/http/CrashReporter.h"

#include <functional>
#include <string_view>

namespace duvuzev {

struct NetworkHooks {
    std::function<void(std::string_view)> debugLog;
    std::function<void(std::string_view)> errorLog;
    std::function<engine::CrashStatus(std::string_view key, std::string_view value)> setCrashKey;
    std::function<engine::CrashStatus(std::string_view exceptionType, std::string_view message)> reportNonFatal;

    static NetworkHooks Defaults();
    static NetworkHooks& Current();
    static void Set(NetworkHooks hooks);

    static void Log(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace duvuzev
