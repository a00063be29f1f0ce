/*
 * Checks the reporter that appends non-fatal errors, with custom keys, to a file of one JSON
 * object per line. The tests read the file back to check its contents, and cover the limits on
 * keys, values and file size, the file's permissions and failed writes. The last one follows the
 * path the running engine picks for its reporter.
 */
#include "platform/storage/CrashReporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/storage/DataDir.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Parsing throws on a broken line, so a report cut in half fails the test. A file that cannot be
// opened gives an empty list.
std::vector<nlohmann::json> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class CrashReporterTest : public testing::EngineTest {
protected:
    std::string file(const char* name) const { return (dataDir() / name).string(); }
};

TEST_F(CrashReporterTest, NonFatalReportCarriesTheCustomKeys) {
    const std::string path = file("reports/crash.jsonl");
    CrashReporter reporter(path);
    EXPECT_EQ(reporter.setCustomKey("Response_Error_State", "first"), CrashStatus::Ok);
    EXPECT_EQ(reporter.setCustomKey("Response_Error_State", "HttpError 500"), CrashStatus::Ok);
    // Longer than a value may be: it is accepted and cut to kMaxValue, not refused.
    EXPECT_EQ(reporter.setCustomKey("Response_Error_Data", std::string(5000, 'd')), CrashStatus::Ok);
    ASSERT_EQ(reporter.recordNonFatal("Exception", "Exception of type 'System.Exception' was thrown."), CrashStatus::Ok);
    ASSERT_EQ(reporter.recordNonFatal("Exception", "second"), CrashStatus::Ok);

    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "non-fatal");
    EXPECT_EQ(lines[0]["keys"]["Response_Error_State"], "HttpError 500");
    EXPECT_EQ(lines[0]["keys"]["Response_Error_Data"].get<std::string>().size(), CrashReporter::kMaxValue);
    EXPECT_EQ(lines[1]["message"], "second");
    EXPECT_EQ(reporter.reportCount(), 2u);
}

TEST_F(CrashReporterTest, RefusesBadKeysAndReportsWriteFailures) {
    // An empty path means no file: reports succeed and are still counted.
    CrashReporter memoryOnly("");
    EXPECT_EQ(memoryOnly.setCustomKey("", "v"), CrashStatus::EmptyKey);
    EXPECT_EQ(memoryOnly.setCustomKey(std::string(CrashReporter::kMaxKeyName + 1, 'k'), "v"), CrashStatus::KeyTooLong);
    // Fills every place after the two refusals above, which shows that a refused key takes none.
    for (size_t i = 0; i < CrashReporter::kMaxKeys; ++i)
        ASSERT_EQ(memoryOnly.setCustomKey("k" + std::to_string(i), "v"), CrashStatus::Ok);
    EXPECT_EQ(memoryOnly.setCustomKey("one more", "v"), CrashStatus::TooManyKeys);
    EXPECT_EQ(memoryOnly.setCustomKey("k0", "changed"), CrashStatus::Ok);  // replacing stays allowed
    EXPECT_EQ(memoryOnly.recordNonFatal("Exception", "m"), CrashStatus::Ok);
    EXPECT_EQ(memoryOnly.reportCount(), 1u);

    { std::ofstream(file("plain")) << "x"; }
    CrashReporter blocked(file("plain/crash.jsonl"));  // its folder is a file
    EXPECT_EQ(blocked.recordNonFatal("Exception", "m"), CrashStatus::WriteFailed);
}

// The reports carry the device id and come at every launch without a server: the file is the
// player's alone and stays bounded, keeping the newest reports whole and in order.
TEST_F(CrashReporterTest, TheFileIsThePlayersAloneAndKeepsOnlyItsNewestReports) {
    const std::string path = file("crash.jsonl");
    { std::ofstream(path) << "{\"kind\":\"non-fatal\",\"message\":\"older build\"}\n"; }
    // Starts readable by others, so the first report has to tighten an existing file, not just
    // create new ones privately.
    std::filesystem::permissions(path, std::filesystem::perms(0644));
    CrashReporter reporter(path);
    ASSERT_EQ(reporter.setCustomKey("Response_Error_Data", std::string(CrashReporter::kMaxValue, 'd')), CrashStatus::Ok);
    ASSERT_EQ(reporter.recordNonFatal("Exception", "0"), CrashStatus::Ok);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));

    // Each report carries a value of kMaxValue bytes, so this many write about three times the
    // size limit and force old reports out.
    const int reports = static_cast<int>(3 * CrashReporter::kMaxFileBytes / CrashReporter::kMaxValue);
    for (int i = 1; i < reports; ++i) {
        ASSERT_EQ(reporter.recordNonFatal("Exception", std::to_string(i)), CrashStatus::Ok);
        // Checked after each report, since the limit must hold all along and not just at the end.
        ASSERT_LE(std::filesystem::file_size(path), CrashReporter::kMaxFileBytes);
    }
    const auto lines = readLines(path);
    // Guards against a trim that keeps the limit by throwing nearly everything away.
    ASSERT_GT(lines.size(), 10u);
    // The kept messages must be the last ones without a gap: of 60 reports with 20 kept, the first
    // line is "40" and the last "59". The line from before the reporter would not match either.
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lines[k]["message"], std::to_string(reports - static_cast<int>(lines.size()) + static_cast<int>(k)));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The reports go to the folder of the save files, by the same rule, and each engine makes its
// reporter from its own settings.
TEST_F(CrashReporterTest, ReportsGoToTheDataFolderOfTheRunningEngine) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);  // ignored by the rule, as by storage
    EXPECT_EQ(crashReporter().path(), (defaultDataDir() / CrashReporter::kFileName).string());
    // Searching backwards from position 0 can match only at the start, so npos means the path does
    // not begin with the relative folder.
    EXPECT_EQ(crashReporter().path().rfind("relative", 0), std::string::npos);
    // The checks above do not leave the test when they fail, so the variable is put back for later
    // tests either way.
    if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");

    // Two restarts with different folders show that no path is carried over from the engine
    // before.
    for (const char* folder : {"first", "second"}) {
        Settings s;
        s.set("paths.data_dir", file(folder));
        restart(defaultOptions(), std::move(s));
        EXPECT_EQ(crashReporter().path(), file(folder) + "/" + CrashReporter::kFileName);
    }
}

}  // namespace
}  // namespace engine
