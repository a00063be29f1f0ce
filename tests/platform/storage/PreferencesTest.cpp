/*
 * Exercises a typed key-value store kept in preferences.json inside a data folder. Setters change
 * memory, save() writes the file, and the tests look at what was stored by building another
 * Preferences on the same folder. Damaged content is copied aside, logged and replaced by the
 * backup or by whatever values can still be used. A file the system will not let the store read is
 * treated differently: it stays as it is, and saving is refused.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public testing::StorageTest {
protected:
    // Tests write damaged bytes straight to this path, so it has to be the one the store uses; the
    // first test compares it with filePath().
    fs::path prefsFile() const { return dir() / "preferences.json"; }
};

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    {
        Preferences prefs(dir());
        EXPECT_FALSE(prefs.hasKey("Game_Sound"));
        EXPECT_EQ(prefs.getInt("Game_Sound", 1), 1);
        ASSERT_TRUE(prefs.setInt("Game_Sound", 0));
        ASSERT_TRUE(prefs.setInt("Min", std::numeric_limits<int>::min()));
        ASSERT_TRUE(prefs.setFloat("Volume", 0.1f));
        ASSERT_TRUE(prefs.setString("IpAddress", "203.0.113.7"));
        ASSERT_TRUE(prefs.setString("UserFlow_Beginning_1", "1"));
        ASSERT_TRUE(prefs.save());
        // Set after the save and followed by the end of the scope, so the reopen below also shows
        // that destruction does not write pending changes.
        ASSERT_TRUE(prefs.setString("NotSaved", "x"));
    }
    Preferences prefs(dir());
    EXPECT_EQ(prefs.filePath(), prefsFile());
    EXPECT_TRUE(prefs.hasKey("Game_Sound"));
    EXPECT_EQ(prefs.getInt("Game_Sound", 1), 0);
    EXPECT_EQ(prefs.getInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.getFloat("Volume"), 0.1f);
    EXPECT_EQ(prefs.getString("IpAddress", "None"), "203.0.113.7");
    EXPECT_FALSE(prefs.hasKey("NotSaved"));
    // A normal first start and reopen log nothing, so a record in the later tests points to real
    // trouble.
    EXPECT_TRUE(logs().records().empty());

    prefs.deleteKey("Game_Sound");
    EXPECT_FALSE(prefs.hasKey("Game_Sound"));
    ASSERT_TRUE(prefs.save());
    // Each temporary object reads the folder afresh, so these checks see the stored state and not
    // the memory of prefs.
    EXPECT_FALSE(Preferences(dir()).hasKey("Game_Sound"));
    EXPECT_TRUE(Preferences(dir()).hasKey("IpAddress"));
    prefs.deleteAll();
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(Preferences(dir()).hasKey("IpAddress"));
}

TEST_F(PreferencesTest, ATypeMismatchGivesTheDefault) {
    Preferences prefs(dir());
    ASSERT_TRUE(prefs.setInt("i", 7));
    ASSERT_TRUE(prefs.setFloat("f", 1.0f));  // a whole float stays a float on storage
    ASSERT_TRUE(prefs.setString("s", "7"));
    ASSERT_TRUE(prefs.save());
    // The same checks run on a copy of the live object and on one loaded from storage, so a value
    // must keep its type across the JSON form as well.
    for (const Preferences& p : {prefs, Preferences(dir())}) {
        EXPECT_EQ(p.getFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(p.getString("i", "def"), "def");
        EXPECT_EQ(p.getInt("f", -1), -1);
        EXPECT_EQ(p.getString("f", "def"), "def");
        EXPECT_EQ(p.getInt("s", -1), -1);
        EXPECT_EQ(p.getFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(p.getInt("i"), 7);
        EXPECT_EQ(p.getFloat("f"), 1.0f);
        EXPECT_EQ(p.getString("s"), "7");
    }
    // A set replaces the type too.
    ASSERT_TRUE(prefs.setString("i", "now a text"));
    EXPECT_EQ(prefs.getInt("i", -1), -1);
}

TEST_F(PreferencesTest, ValuesStorageCannotHoldAreRefused) {
    Preferences prefs(dir());
    // JSON has no notation for NaN or infinity, and its text must be UTF-8, where the byte 0xff
    // cannot occur. Refusing in the setter reports the problem at the call instead of at a later
    // save.
    EXPECT_FALSE(prefs.setFloat("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(prefs.setFloat("f", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(prefs.setString("s", "\xff"));
    EXPECT_FALSE(prefs.setInt("\xff", 1));
    // A refused set must not leave the key behind, not even with a default value.
    EXPECT_FALSE(prefs.hasKey("f"));
    EXPECT_FALSE(prefs.hasKey("s"));
}

TEST_F(PreferencesTest, ACorruptFileIsReportedKeptAsideAndStartsEmpty) {
    // Besides cut-off JSON, the rows hold well-formed values of no supported type or range:
    // 4294967296 is 2^32, too big for a 32-bit int, and 1e300 is far above the largest float,
    // about 3.4e38.
    const char* broken[] = {"{\"Game_Sound\": ", "{\"Game_Sound\": [1]}", "{\"Game_Sound\": 4294967296}",
                            "{\"Game_Sound\": 1e300}", "{\"Game_Sound\": false}"};
    for (const char* bytes : broken) {
        SCOPED_TRACE(bytes);
        // Each row starts with an empty folder and log; otherwise the copy set aside would get a
        // higher number and the log count would add up.
        fs::remove_all(dir());
        fs::create_directories(dir());
        logs().clear();
        writeText(prefsFile(), bytes);
        Preferences prefs(dir());
        EXPECT_FALSE(prefs.hasKey("Game_Sound"));
        EXPECT_EQ(logs().count(LogChannel::Fault, "preferences.json"), 1u);
        EXPECT_EQ(readText(dir() / "preferences.json.corrupt-1"), bytes);
        ASSERT_TRUE(prefs.setInt("Game_Sound", 1));
        ASSERT_TRUE(prefs.save());
        EXPECT_EQ(Preferences(dir()).getInt("Game_Sound", -1), 1);
    }
}

TEST_F(PreferencesTest, ACorruptFileFallsBackToItsBackup) {
    {
        Preferences prefs(dir());
        ASSERT_TRUE(prefs.setInt("Game_Fx", 0));
        ASSERT_TRUE(prefs.save());
        // The second save moves the version with 0 into the backup, so the fallback below yields
        // 0, one version older than the last save.
        ASSERT_TRUE(prefs.setInt("Game_Fx", 1));
        ASSERT_TRUE(prefs.save());
    }
    writeText(prefsFile(), "\x01\x02");
    EXPECT_EQ(Preferences(dir()).getInt("Game_Fx", -1), 0);
    EXPECT_TRUE(logs().contains(LogChannel::Fault, "using its backup"));
}

TEST_F(PreferencesTest, AValueTheStoreCannotHoldCostsOnlyItself) {
    const std::string bytes = "{\"Game_Fx\": [1], \"Game_Sound\": 0, \"IpAddress\": \"10.0.0.1\"}";
    writeText(prefsFile(), bytes);
    Preferences prefs(dir());
    EXPECT_FALSE(prefs.hasKey("Game_Fx"));
    EXPECT_EQ(prefs.getInt("Game_Sound", -1), 0);
    EXPECT_EQ(prefs.getString("IpAddress"), "10.0.0.1");
    EXPECT_TRUE(logs().contains(LogChannel::Fault, "dropped \"Game_Fx\""));
    // The copy set aside holds the whole original, so the dropped value can still be recovered by
    // hand.
    EXPECT_EQ(readText(dir() / "preferences.json.corrupt-1"), bytes);
    // No save() came before this reopen, so the values that were kept must already be on storage.
    EXPECT_EQ(Preferences(dir()).getString("IpAddress"), "10.0.0.1");
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsLeftInPlaceAndNotSavedOver) {
    {
        Preferences prefs(dir());
        ASSERT_TRUE(prefs.setInt("Game_Sound", 0));
        ASSERT_TRUE(prefs.save());
    }
    const std::string before = readText(prefsFile());
    // The hook returns an errno value to make a stage fail and 0 to let it pass. It is handed to
    // the constructor so that it is in place before the first read.
    Preferences prefs(dir(), [](ReadStage stage, const fs::path&) { return stage == ReadStage::Open ? EACCES : 0; });
    EXPECT_FALSE(prefs.hasKey("Game_Sound"));
    EXPECT_TRUE(logs().contains(LogChannel::Fault, std::strerror(EACCES)));
    ASSERT_TRUE(prefs.setInt("Game_Sound", 1));
    // The setter above works in memory, but saving must fail: the store never saw the old contents
    // and would replace them with a single key.
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(readText(prefsFile()), before);
    EXPECT_FALSE(fs::exists(dir() / "preferences.json.corrupt-1"));
    EXPECT_EQ(Preferences(dir()).getInt("Game_Sound", -1), 0);
}

TEST_F(PreferencesTest, AnInterruptedSaveKeepsTheOldFile) {
    {
        Preferences prefs(dir());
        ASSERT_TRUE(prefs.setInt("Game_Sound", 1));
        ASSERT_TRUE(prefs.save());
        // Returning false stops the save at that stage. Here the temporary file is complete but
        // has not yet taken the place of the real one, so the reopen finds 1.
        prefs.setFaultHook([](AtomicStage s) { return s != AtomicStage::TempWritten; });
        ASSERT_TRUE(prefs.setInt("Game_Sound", 0));
        EXPECT_FALSE(prefs.save());
    }
    EXPECT_EQ(Preferences(dir()).getInt("Game_Sound", -1), 1);
}

}  // namespace
}  // namespace engine
