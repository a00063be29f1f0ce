#pragma once
// Crash reporter: custom keys that describe the state of the game, and non-fatal reports
// that carry those keys. Each report is appended as one JSON line to a local report file
// (the game ships no crash-reporting service of its own).
//
// Bounded: at most kMaxKeys keys, names up to kMaxKeyName bytes, values cut at kMaxValue bytes;
// the file stays under kMaxFileBytes: a report that would pass that drops the oldest reports
// (down to half of it), so the newest are kept. The file is the player's alone (0600): its
// reports carry the device id. Main thread only.
//
// A service of the engine layer like the clock and the save files (installed by a test, else
// made on first use), not a core extension: the request queue reports to it from below any
// module, and nothing of it lives on the core object.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class CrashStatus { Ok, EmptyKey, KeyTooLong, TooManyKeys, WriteFailed };

const char* toText(CrashStatus status);

class CrashReporter {
public:
    static constexpr size_t kMaxKeys = 64;
    static constexpr size_t kMaxKeyName = 64;
    static constexpr size_t kMaxValue = 1024;
    static constexpr size_t kMaxFileBytes = 256u << 10;

    // An empty path keeps reports in memory only (count and last report).
    explicit CrashReporter(std::string reportPath);

    CrashStatus setCustomKey(std::string_view key, std::string_view value);
    // Appends {"kind":"non-fatal","exception":...,"message":...,"keys":{...}} to the file.
    CrashStatus recordNonFatal(std::string_view exceptionType, std::string_view message);

    const std::map<std::string, std::string, std::less<>>& customKeys() const { return keys_; }
    size_t reportCount() const { return reports_; }
    const std::string& lastReport() const { return last_; }
    const std::string& path() const { return path_; }

    static constexpr const char* kFileName = "crash_reports.jsonl";

    // "crash.report_file", else kFileName in the data folder (defaultDataDir(), the folder of
    // the save files).
    static std::string pathFromSettings();

private:
    // Adds one report line to the file; what went wrong, or empty.
    std::string append(const std::string& line);
    std::string trimAndAppend(const std::string& line);

    std::string path_;
    std::map<std::string, std::string, std::less<>> keys_;
    size_t reports_ = 0;
    std::string last_;
};

// The reporter of the running game: the installed one, else one made from the running engine's
// settings on first use. Both end with the engine's statics (the next engine makes its own).
CrashReporter& crashReporter();
// Not owned; the caller keeps it alive while installed.
void setCurrentCrashReporter(CrashReporter* r);

}  // namespace engine
