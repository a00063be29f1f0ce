/*
 * Turns non-fatal problems into JSON report lines that carry the current custom keys. setCustomKey
 * fills a map, recordNonFatal copies that map into a report, and append puts the line at the end
 * of the report file. When the line would push the file past its cap, append hands over to
 * trimAndAppend, which rewrites the file with its newest reports. Callers reach the shared
 * reporter through crashReporter(), which prefers an installed one to a fallback built from
 * settings; the reset registered with Statics clears both.
 */
#include "platform/storage/CrashReporter.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Statics.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDir.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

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

// Every check comes before the map is touched, so a refused call leaves the keys as they were.
CrashStatus CrashReporter::setCustomKey(std::string_view key, std::string_view value) {
    if (key.empty()) return CrashStatus::EmptyKey;
    if (key.size() > kMaxKeyName) return CrashStatus::KeyTooLong;
    auto it = keys_.find(key);
    // A full map still takes a new value for a key it already holds; with 64 keys stored, just a
    // 65th name is refused.
    if (it == keys_.end() && keys_.size() >= kMaxKeys) return CrashStatus::TooManyKeys;
    // The cut counts bytes and may split a multi-byte character; the `replace` handler in
    // recordNonFatal copes with the broken tail.
    std::string v(value.substr(0, kMaxValue));
    if (it == keys_.end()) keys_.emplace(std::string(key), std::move(v));
    else it->second = std::move(v);
    return CrashStatus::Ok;
}

// The last report and the count are updated before the file is tried, so they include a report
// whose write failed.
CrashStatus CrashReporter::recordNonFatal(std::string_view exceptionType, std::string_view message) {
    nlohmann::ordered_json j;
    j["kind"] = "non-fatal";
    j["exception"] = std::string(exceptionType);
    j["message"] = std::string(message);
    // Set up front so that a report without keys still has an empty "keys" object.
    j["keys"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : keys_) j["keys"][k] = v;
    // Indent -1 gives a single line, and line breaks inside strings are escaped, so '\n' in the
    // file can only end a report. With `replace`, invalid UTF-8 becomes a replacement character
    // instead of throwing.
    last_ = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ++reports_;
    if (path_.empty()) return CrashStatus::Ok;

    if (std::string why = append(last_ + '\n'); !why.empty()) {
        log().fault("CrashReporter", "cannot write the report file " + path_ + ": " + why);
        return CrashStatus::WriteFailed;
    }
    return CrashStatus::Ok;
}

std::string CrashReporter::append(const std::string& line) {
    std::error_code ec;
    const std::filesystem::path path(path_);
    if (const auto parent = path.parent_path(); !parent.empty()) std::filesystem::create_directories(parent, ec);
    // For a file that does not exist yet this sets ec, and the open below creates it. The call
    // also overwrites an error from create_directories; a missing folder then shows up when the
    // open fails.
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // The cap is 262144 bytes: a file of 262000 takes a line of 144 as it is, while a line of 145
    // leads to trimming.
    if (!ec && size + line.size() > kMaxFileBytes) return trimAndAppend(line);

    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    // The reports carry the device id: only the player may read them (a file of an older build
    // may have been made readable by everyone).
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t done = 0;
    // write() may take part of the line, so the loop goes on from `done`; a call interrupted by a
    // signal is repeated.
    while (ok && done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // Read errno before close(), which may overwrite it.
    const std::string why = ok ? std::string() : std::strerror(errno);
    ::close(fd);
    return why;
}

std::string CrashReporter::trimAndAppend(const std::string& line) {
    std::string old;
    {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return "cannot read it to drop its oldest reports";
        std::ostringstream all;
        all << in.rdbuf();
        old = all.str();
    }
    // A last line cut short (a crash while it was written) is no report.
    const size_t lastEnd = old.rfind('\n');
    old.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    // The newest whole reports that fit in half the cap with the new one, so the file is cut
    // down again only after many more reports.
    size_t keepFrom = old.size();
    while (keepFrom > 0) {
        // keepFrom sits just past a '\n', so the search starts two back to skip that one. In
        // "a\nbb\n" keepFrom goes 5, 2, 0. Below 2 the subtraction would wrap around.
        const size_t previousEnd = keepFrom >= 2 ? old.rfind('\n', keepFrom - 2) : std::string::npos;
        const size_t from = previousEnd == std::string::npos ? 0 : previousEnd + 1;
        // If the new line alone is over half the cap, no old report is kept and the file holds
        // just that line.
        if (old.size() - from + line.size() > kMaxFileBytes / 2) break;
        keepFrom = from;
    }
    AtomicFile file(path_);
    if (StorageResult written = file.writeWithoutBackup(old.substr(keepFrom) + line); !written) return written.error;
    return {};
}

std::string CrashReporter::pathFromSettings() {
    if (auto p = settings().getString("crash.report_file"); !p.empty()) return p;
    return (defaultDataDir() / kFileName).string();
}

namespace {
CrashReporter* g_current = nullptr;
// Made from the running engine's settings on first use; each engine gets its own.
std::unique_ptr<CrashReporter> g_fallback;
// Its initializer exists for the side effect of registering the reset; the value is never read.
[[maybe_unused]] const bool kResetRegistered = [] {
    Statics::registerReset([] {
        g_current = nullptr;
        g_fallback.reset();
    });
    return true;
}();
}  // namespace

CrashReporter& crashReporter() {
    // An installed reporter wins even when a fallback exists; installing null brings the fallback
    // back into use.
    if (g_current) return *g_current;
    if (!g_fallback) g_fallback = std::make_unique<CrashReporter>(CrashReporter::pathFromSettings());
    return *g_fallback;
}

void setCurrentCrashReporter(CrashReporter* r) { g_current = r; }

}  // namespace engine
