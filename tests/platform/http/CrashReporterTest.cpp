/*
 * Checks the crash reporter by what it writes to disk and by the status it returns. The first test
 * sets custom keys, records two reports and reads the file back as one JSON object per line. The
 * second goes through refused keys and the key limit with no file path, then gives a path that
 * cannot be opened, so the failed write has to show in the status.
 */
#include "gameserver/TempDir.h"
#include "platform/http/CrashReporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {
namespace {

// A line that is not valid JSON makes parse throw, which fails the test; a file that cannot be
// opened gives an empty vector.
std::vector<nlohmann::json> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(CrashReporterTest, NonFatalReportCarriesTheCustomKeys) {
    duvuzev::TempDir dir;
    const std::string path = dir.file("reports/crash.jsonl");
    CrashReporter reporter(path);
    EXPECT_EQ(reporter.setCustomKey("Response_Error_State", "first"), CrashStatus::Ok);
    EXPECT_EQ(reporter.setCustomKey("Response_Error_State", "HttpError 500"), CrashStatus::Ok);
    // An over-long value is accepted and cut: 5000 characters go in, kMaxValue come back below.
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

TEST(CrashReporterTest, RefusesBadKeysAndReportsWriteFailures) {
    CrashReporter memoryOnly("");
    EXPECT_EQ(memoryOnly.setCustomKey("", "v"), CrashStatus::EmptyKey);
    EXPECT_EQ(memoryOnly.setCustomKey(std::string(CrashReporter::kMaxKeyName + 1, 'k'), "v"), CrashStatus::KeyTooLong);
    // The two refused keys above must not have taken a place, or this loop would hit the limit
    // early.
    for (size_t i = 0; i < CrashReporter::kMaxKeys; ++i)
        ASSERT_EQ(memoryOnly.setCustomKey("k" + std::to_string(i), "v"), CrashStatus::Ok);
    EXPECT_EQ(memoryOnly.setCustomKey("one more", "v"), CrashStatus::TooManyKeys);
    EXPECT_EQ(memoryOnly.setCustomKey("k0", "changed"), CrashStatus::Ok);  // replacing stays allowed
    EXPECT_EQ(memoryOnly.recordNonFatal("Exception", "m"), CrashStatus::Ok);
    EXPECT_EQ(memoryOnly.reportCount(), 1u);

    duvuzev::TempDir dir;
    { std::ofstream(dir.file("plain")) << "x"; }
    CrashReporter blocked(dir.file("plain/crash.jsonl"));  // its folder is a file
    EXPECT_EQ(blocked.recordNonFatal("Exception", "m"), CrashStatus::WriteFailed);
}

}  // namespace
}  // namespace engine
