#include "platform/storage/CrashReporter.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Statics.h"
#include "platform/storage/DataDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

namespace engine {

const char* toText(CrashStatus status) {
    switch (status) {
    case CrashStatus::Ok: return "Ok";
    case CrashStatus::EmptyKey: return "custom key name is empty";
    case CrashStatus::KeyTooLong: return "custom key name is too long";
    case CrashStatus::TooManyKeys: return "too many custom keys";
    case CrashStatus::WriteFailed: return "crash report file cannot be written";
    }
    return "unknown";
}

CrashReporter::CrashReporter(std::string reportPath) : path_(std::move(reportPath)) {}

CrashStatus CrashReporter::setCustomKey(std::string_view key, std::string_view value) {
    if (key.empty()) return CrashStatus::EmptyKey;
    if (key.size() > kMaxKeyName) return CrashStatus::KeyTooLong;
    auto it = keys_.find(key);
    if (it == keys_.end() && keys_.size() >= kMaxKeys) return CrashStatus::TooManyKeys;
    std::string v(value.substr(0, kMaxValue));
    if (it == keys_.end()) keys_.emplace(std::string(key), std::move(v));
    else it->second = std::move(v);
    return CrashStatus::Ok;
}

CrashStatus CrashReporter::recordNonFatal(std::string_view exceptionType, std::string_view message) {
    nlohmann::ordered_json j;
    j["kind"] = "non-fatal";
    j["exception"] = std::string(exceptionType);
    j["message"] = std::string(message);
    j["keys"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : keys_) j["keys"][k] = v;
    last_ = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ++reports_;
    if (path_.empty()) return CrashStatus::Ok;

    std::error_code ec;
    const auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out) out << last_ << '\n';
    if (!out) {
        log().fault("CrashReporter", "cannot write the report file " + path_);
        return CrashStatus::WriteFailed;
    }
    return CrashStatus::Ok;
}

std::string CrashReporter::pathFromSettings() {
    if (auto p = settings().getString("crash.report_file"); !p.empty()) return p;
    return (defaultDataDir() / kFileName).string();
}

namespace {
CrashReporter* g_current = nullptr;
// Made from the running engine's settings on first use; each engine gets its own.
std::unique_ptr<CrashReporter> g_fallback;
[[maybe_unused]] const bool kResetRegistered = [] {
    Statics::registerReset([] {
        g_current = nullptr;
        g_fallback.reset();
    });
    return true;
}();
}  // namespace

CrashReporter& crashReporter() {
    if (g_current) return *g_current;
    if (!g_fallback) g_fallback = std::make_unique<CrashReporter>(CrashReporter::pathFromSettings());
    return *g_fallback;
}

void setCurrentCrashReporter(CrashReporter* r) { g_current = r; }

}  // namespace engine
