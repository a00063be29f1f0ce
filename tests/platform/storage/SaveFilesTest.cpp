/*
 * Exercises a set of named save files, each a JSON object of texts and integers held in memory
 * until writeToStorage(). A write goes through a temporary file, keeps the former version as .bak
 * and then replaces the main file. The tests break this path at chosen stages, or plant bad bytes
 * on storage, and reopen the folder with a new SaveFiles. Damaged content is set aside under a
 * numbered .corrupt name and the backup takes over. Content that merely cannot be read at the
 * moment stays where it is, and writing over it is refused.
 */
#include "platform/storage/SaveFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/storage/DataDir.h"
#include "platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUserFile = "arbszPsOCg.es";

class SaveFilesTest : public testing::StorageTest {
protected:
    fs::path file(const std::string& name) const { return dir() / name; }

    // A stored file with one value, plus a backup with another.
    void writeTwoVersions() {
        // The first write stores 100; the second moves that version to .bak and stores 250. Later
        // tests tell by these two amounts which version was read. A failed ASSERT here leaves only
        // this helper, not the calling test.
        SaveFiles files(dir());
        ASSERT_TRUE(files.saveString(kUserFile, "USD_Item_ETC_Gold", "100"));
        ASSERT_TRUE(files.writeToStorage(kUserFile));
        ASSERT_TRUE(files.saveString(kUserFile, "USD_Item_ETC_Gold", "250"));
        ASSERT_TRUE(files.writeToStorage(kUserFile));
    }
};

TEST_F(SaveFilesTest, ValuesSurviveAReopen) {
    {
        SaveFiles files(dir());
        // Opening a file that does not exist yet succeeds and gives an empty one.
        ASSERT_TRUE(files.open("wviWxztIio.es"));
        EXPECT_FALSE(files.has("wviWxztIio.es", "NickName"));
        EXPECT_EQ(files.loadString("wviWxztIio.es", "NickName", "NoName"), "NoName");
        // The value mixes non-ASCII text, quotes and a newline, so it survives only if escaping
        // and UTF-8 are handled both ways.
        ASSERT_TRUE(files.saveString("wviWxztIio.es", "NickName", "김철수 \"Kim\"\n"));
        ASSERT_TRUE(files.saveString("wviWxztIio.es", "Empty", ""));
        // This number does not fit in 32 bits, so a narrower integer anywhere on the way would
        // change it.
        ASSERT_TRUE(files.saveInt("wviWxztIio.es", "UniqueID", -9'000'000'000));
        // Operations name their file; a file is opened on its first use.
        ASSERT_TRUE(files.saveString(kUserFile, "USD_GamePlayCount", "3"));
        EXPECT_TRUE(files.isOpen(kUserFile));
        ASSERT_TRUE(files.writeToStorage("wviWxztIio.es"));
        ASSERT_TRUE(files.writeToStorage(kUserFile));
        ASSERT_TRUE(files.saveString(kUserFile, "USD_GamePlayCount", "4"));  // never written
    }
    SaveFiles files(dir());
    EXPECT_EQ(files.loadString("wviWxztIio.es", "NickName"), "김철수 \"Kim\"\n");
    EXPECT_TRUE(files.has("wviWxztIio.es", "Empty"));
    // An empty text is a stored value, not a missing one, so the default must not appear.
    EXPECT_EQ(files.loadString("wviWxztIio.es", "Empty", "x"), "");
    EXPECT_EQ(files.loadInt("wviWxztIio.es", "UniqueID"), -9'000'000'000);
    EXPECT_EQ(files.loadString(kUserFile, "USD_GamePlayCount"), "3");
    EXPECT_TRUE(logs().records().empty());

    ASSERT_TRUE(files.deleteKey(kUserFile, "USD_GamePlayCount"));
    ASSERT_TRUE(files.writeToStorage(kUserFile));
    EXPECT_FALSE(SaveFiles(dir()).has(kUserFile, "USD_GamePlayCount"));
}

TEST_F(SaveFilesTest, FileIsAJsonObjectOfTextsAndIntegers) {
    SaveFiles files(dir());
    ASSERT_TRUE(files.saveString("id.es", "NickName", "Kim"));
    ASSERT_TRUE(files.saveInt("id.es", "UniqueID", 42));
    ASSERT_TRUE(files.writeToStorage("id.es"));
    // Parsed values are compared, so key order and spacing do not matter, but the types do: the
    // name must be a JSON text and the id a JSON number.
    EXPECT_EQ(nlohmann::json::parse(readText(file("id.es"))), nlohmann::json({{"NickName", "Kim"}, {"UniqueID", 42}}));

    // Integers and integer texts read either way; anything else gives the default.
    ASSERT_TRUE(files.saveString("id.es", "Text42", "42"));
    ASSERT_TRUE(files.saveString("id.es", "Word", "4x"));
    ASSERT_TRUE(files.saveString("id.es", "Plus", "+4"));
    EXPECT_EQ(files.loadString("id.es", "UniqueID"), "42");
    // The whole text must be an integer for this to work: "42" reads as 42, while "4x" is not cut
    // down to 4 and "+4" is refused for its sign.
    EXPECT_EQ(files.loadInt("id.es", "Text42", -1), 42);
    EXPECT_EQ(files.loadInt("id.es", "Word", -1), -1);
    EXPECT_EQ(files.loadInt("id.es", "Plus", -1), -1);
    EXPECT_EQ(files.loadInt("id.es", "Missing", -1), -1);
}

TEST_F(SaveFilesTest, DataFolderIsMadeOnTheFirstWrite) {
    const fs::path nested = dir() / "a" / "b";
    SaveFiles files(nested);
    ASSERT_TRUE(files.open(kUserFile));
    ASSERT_TRUE(files.saveString(kUserFile, "k", "v"));
    // Opening and setting touch only memory, so a session that saves nothing leaves no empty
    // folder behind.
    EXPECT_FALSE(fs::exists(nested));
    ASSERT_TRUE(files.writeToStorage(kUserFile));
    EXPECT_TRUE(fs::is_regular_file(nested / kUserFile));
}

TEST_F(SaveFilesTest, EachWriteKeepsThePreviousVersionAsBackup) {
    writeTwoVersions();
    EXPECT_EQ(SaveFiles(dir()).loadString(kUserFile, "USD_Item_ETC_Gold"), "250");
    EXPECT_EQ(nlohmann::json::parse(readText(file(std::string(kUserFile) + ".bak")))["USD_Item_ETC_Gold"], "100");
    // The temporary file ends up as the main file, so none may remain after a completed write.
    EXPECT_FALSE(fs::exists(file(std::string(kUserFile) + ".tmp")));
}

TEST_F(SaveFilesTest, AnInterruptedWriteNeverReplacesTheGoodFile) {
    struct Case {
        AtomicStage stage;
        const char* readAfter;  // what a reopen finds
    };
    // The stages stand in the order a write passes them. Only after the last one may a reopen see
    // the new amount.
    const Case cases[] = {
        {AtomicStage::TempWritten, "250"},
        {AtomicStage::BackupRotated, "250"},
        {AtomicStage::Replaced, "999"},  // the rename is done: the new version is whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        fs::remove_all(dir());
        writeTwoVersions();
        {
            SaveFiles files(dir());
            // The hook lets the earlier stages pass and returns false at the chosen one, which
            // ends the write there as a crash would.
            files.setFaultHook([&](AtomicStage s) { return s != c.stage; });
            ASSERT_TRUE(files.saveString(kUserFile, "USD_Item_ETC_Gold", "999"));
            // The write reports failure even in the Replaced case, where the new version is
            // already in place. A false result therefore does not prove that the old contents are
            // still there.
            EXPECT_FALSE(files.writeToStorage(kUserFile));
        }
        SaveFiles reopened(dir());
        EXPECT_EQ(reopened.loadString(kUserFile, "USD_Item_ETC_Gold"), c.readAfter);
        EXPECT_FALSE(logs().contains(LogChannel::Fault, "cannot read"));
        // The next write after the "crash" goes through.
        ASSERT_TRUE(reopened.saveString(kUserFile, "USD_Item_ETC_Gold", "1000"));
        // Leftovers of the stopped write, such as the temporary file, must not block this one.
        ASSERT_TRUE(reopened.writeToStorage(kUserFile));
        EXPECT_EQ(SaveFiles(dir()).loadString(kUserFile, "USD_Item_ETC_Gold"), "1000");
    }
}

TEST_F(SaveFilesTest, AFailedWriteReportsAndWritesNothing) {
    // A regular file where the folder should be makes creating the folder fail for every user,
    // including one whom permission bits would not stop.
    writeText(dir() / "blocked", "a file where the data folder should be");
    SaveFiles files(dir() / "blocked");
    ASSERT_TRUE(files.saveString(kUserFile, "k", "v"));
    const StorageResult r = files.writeToStorage(kUserFile);
    EXPECT_FALSE(r);
    // The message has to name the path, so that the log shows which place could not be written.
    EXPECT_NE(r.error.find("blocked"), std::string::npos) << r.error;
    EXPECT_EQ(readText(dir() / "blocked"), "a file where the data folder should be");
}

TEST_F(SaveFilesTest, AStrayLinkAtTheTemporaryNameIsNotFollowed) {
    writeText(dir() / "outside", "keep me");
    // Opening the temporary name in the ordinary way would follow this link and overwrite its
    // target, outside the store's own files.
    fs::create_symlink(dir() / "outside", file(std::string(kUserFile) + ".tmp"));
    SaveFiles files(dir());
    ASSERT_TRUE(files.saveString(kUserFile, "k", "v"));
    ASSERT_TRUE(files.writeToStorage(kUserFile));
    EXPECT_EQ(readText(dir() / "outside"), "keep me");
    EXPECT_EQ(SaveFiles(dir()).loadString(kUserFile, "k"), "v");
}

TEST_F(SaveFilesTest, AnUnreadableFileIsKeptAsideAndTheBackupUsed) {
    // Each row fails as a whole: bytes that do not parse, a number too large for a double, text
    // that is not UTF-8, two documents in a row, or a top level that is not an object.
    const char* broken[] = {
        "",
        "not json",
        "{\"USD_Item_ETC_Gold\": \"1",
        "[\"USD_Item_ETC_Gold\"]",
        "{\"USD_Item_ETC_Gold\": \"\xff\xfe\"}",
        "{\"USD_Item_ETC_Gold\": 1e999}",
        "{} {}",
        "\"just a text\"",
    };
    for (const char* bytes : broken) {
        SCOPED_TRACE(bytes);
        fs::remove_all(dir());
        writeTwoVersions();
        // The setup may log too, so the log is cleared before the counted part begins.
        logs().clear();
        // Only the main file is overwritten; the backup beside it still holds 100.
        writeText(file(kUserFile), bytes);

        SaveFiles files(dir());
        ASSERT_TRUE(files.open(kUserFile));
        EXPECT_EQ(files.loadString(kUserFile, "USD_Item_ETC_Gold"), "100");  // the backup's value
        EXPECT_EQ(logs().count(LogChannel::Fault, "using its backup"), 1u);
        EXPECT_TRUE(logs().contains(LogChannel::Fault, std::string(kUserFile) + ".corrupt-1"));
        // The bytes set aside must match the damaged file exactly, because they are the only copy
        // left once the main file is restored.
        EXPECT_EQ(readText(file(std::string(kUserFile) + ".corrupt-1")), bytes);
        // The file itself is restored from the backup at once.
        EXPECT_EQ(nlohmann::json::parse(readText(file(kUserFile)))["USD_Item_ETC_Gold"], "100");
    }
}

TEST_F(SaveFilesTest, WithBothVersionsUnreadableItStartsEmptyAndKeepsBoth) {
    writeTwoVersions();
    writeText(file(kUserFile), "garbage 1");
    writeText(file(std::string(kUserFile) + ".bak"), "garbage 2");
    {
        SaveFiles files(dir());
        // This first use opens the file, so the recovery checked below runs inside has().
        EXPECT_FALSE(files.has(kUserFile, "USD_Item_ETC_Gold"));
        EXPECT_TRUE(logs().contains(LogChannel::Fault, "starting empty"));
        EXPECT_EQ(readText(file(std::string(kUserFile) + ".corrupt-1")), "garbage 1");
        // The damaged backup is set aside under its own name plus the suffix, so the two copies
        // cannot collide.
        EXPECT_EQ(readText(file(std::string(kUserFile) + ".bak.corrupt-1")), "garbage 2");
        ASSERT_TRUE(files.saveString(kUserFile, "k", "v"));
        ASSERT_TRUE(files.writeToStorage(kUserFile));
    }
    // A second breakage is kept beside the first, not over it.
    writeText(file(kUserFile), "garbage 3");
    SaveFiles files(dir());
    ASSERT_TRUE(files.open(kUserFile));
    EXPECT_FALSE(files.has(kUserFile, "k"));  // its one version had no earlier one to back it up
    EXPECT_EQ(readText(file(std::string(kUserFile) + ".corrupt-1")), "garbage 1");
    // The number goes up to the next free one, so earlier evidence is not overwritten.
    EXPECT_EQ(readText(file(std::string(kUserFile) + ".corrupt-2")), "garbage 3");
}

// A value the file cannot hold means the file is not one we wrote: a good backup wins; with
// none, the rest of the file is better than nothing.
TEST_F(SaveFilesTest, AValueTheFileCannotHoldMakesItUnreadableAndAGoodBackupWins) {
    struct Value {
        const char* json;
        // The wording expected in the log, in parentheses after the key.
        const char* why;
    };
    // 9223372036854775808 is 2^63, one above the largest int64_t. 1e3 equals 1000 but is written
    // as a floating-point number, and that form is enough to refuse it.
    const Value values[] = {
        {"99999999999999999999999", "an integer beyond 64 bits"},
        {"-99999999999999999999999", "an integer beyond 64 bits"},
        {"9223372036854775808", "an integer beyond 64 bits"},
        {"2000000000.5", "a number that is not a whole integer"},
        {"1e3", "a number that is not a whole integer"},
        {"{\"nested\": \"1\"}", "a nested object"},
        {"[1, [2]]", "an array"},
        {"true", "a true/false value"},
        {"null", "a null value"},
    };
    for (const Value& value : values) {
        for (const bool goodBackup : {true, false}) {
            SCOPED_TRACE(std::string(value.json) + (goodBackup ? ", good backup" : ", no backup"));
            fs::remove_all(dir());
            writeTwoVersions();  // the backup holds 100 gold
            // Without the backup the same bytes must take the other path, where the usable values
            // are kept.
            if (!goodBackup) fs::remove(file(std::string(kUserFile) + ".bak"));
            logs().clear();
            // The bad value sits between two good ones, so the check without a backup shows that
            // values on both sides of it survive.
            const std::string bytes = std::string("{\"USD_Item_ETC_Diamond\": \"7\", \"USD_Item_ETC_Gold\": ") +
                                      value.json + ", \"UniqueID\": 42}";
            writeText(file(kUserFile), bytes);

            SaveFiles files(dir());
            ASSERT_TRUE(files.open(kUserFile));
            // The whole recovery gives one record, which names the key, the reason and what was
            // used instead.
            ASSERT_EQ(logs().records().size(), 1u);
            EXPECT_TRUE(logs().contains(LogChannel::Fault, std::string("\"USD_Item_ETC_Gold\" (") + value.why + ")"));
            EXPECT_EQ(readText(file(std::string(kUserFile) + ".corrupt-1")), bytes);
            const auto stored = nlohmann::json::parse(readText(file(kUserFile)));
            if (goodBackup) {
                EXPECT_TRUE(logs().contains(LogChannel::Fault, "using its backup"));
                EXPECT_EQ(files.loadString(kUserFile, "USD_Item_ETC_Gold"), "100");
                // The versions are not merged: the diamond value was readable in the damaged file,
                // yet the backup is taken as it stands.
                EXPECT_FALSE(files.has(kUserFile, "USD_Item_ETC_Diamond"));
                EXPECT_EQ(stored, nlohmann::json::parse(readText(file(std::string(kUserFile) + ".bak"))));
            } else {
                EXPECT_TRUE(logs().contains(LogChannel::Fault, "the rest of it is used"));
                EXPECT_FALSE(files.has(kUserFile, "USD_Item_ETC_Gold"));
                EXPECT_EQ(files.loadString(kUserFile, "USD_Item_ETC_Diamond"), "7");
                EXPECT_EQ(files.loadInt(kUserFile, "UniqueID"), 42);
                // What was kept is stored at once.
                EXPECT_FALSE(stored.contains("USD_Item_ETC_Gold"));
                EXPECT_EQ(stored["USD_Item_ETC_Diamond"], "7");
            }
        }
    }
}

// A passing fault of the system (no permission, an I/O error, no file handle left) is not a
// damaged file: setting it aside and saving over it would lose the player's progress.
TEST_F(SaveFilesTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverWrittenOver) {
    struct Case { ReadStage stage; int error; };
    // A refused permission, a lack of file handles and an I/O error in the middle of reading say
    // nothing about the contents of the file.
    const Case cases[] = {{ReadStage::Open, EACCES}, {ReadStage::Open, EMFILE}, {ReadStage::Read, EIO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        fs::remove_all(dir());
        writeTwoVersions();
        logs().clear();
        const std::string primary = readText(file(kUserFile));
        const std::string backup = readText(file(std::string(kUserFile) + ".bak"));
        // The hook captures this flag by reference, so clearing it later ends the fault without
        // installing another hook.
        bool failing = true;
        SaveFiles files(dir());
        files.setReadFaultHook([&](ReadStage stage, const fs::path& p) {
            // The && chain binds tighter than the conditional, so the error is returned only if
            // all three tests hold. Comparing the file name leaves the backup readable.
            return failing && stage == c.stage && p.filename() == kUserFile ? c.error : 0;
        });

        // Opening still succeeds, because the backup can supply values; the trouble shows in the
        // log and at the next write.
        ASSERT_TRUE(files.open(kUserFile));
        EXPECT_EQ(files.loadString(kUserFile, "USD_Item_ETC_Gold"), "100");  // the backup serves meanwhile
        EXPECT_TRUE(logs().contains(LogChannel::Fault, std::strerror(c.error)));
        EXPECT_TRUE(logs().contains(LogChannel::Fault, "left in place"));
        ASSERT_TRUE(files.saveString(kUserFile, "USD_Item_ETC_Gold", "0"));
        // Memory now comes from the older backup plus one change. Writing it would replace 250
        // with a state that never included it.
        const StorageResult written = files.writeToStorage(kUserFile);
        EXPECT_FALSE(written);
        EXPECT_NE(written.error.find("not replaced"), std::string::npos) << written.error;
        EXPECT_EQ(readText(file(kUserFile)), primary);
        // The backup must be unchanged as well, so the refusal has to come before any rotation
        // starts.
        EXPECT_EQ(readText(file(std::string(kUserFile) + ".bak")), backup);
        EXPECT_FALSE(fs::exists(file(std::string(kUserFile) + ".corrupt-1")));

        // Once the fault has passed, opening again reads the real file and saving works.
        failing = false;
        // The explicit open is what reads the file again. It discards the amount 0 set during the
        // fault and brings back the stored 250.
        ASSERT_TRUE(files.open(kUserFile));
        EXPECT_EQ(files.loadString(kUserFile, "USD_Item_ETC_Gold"), "250");
        ASSERT_TRUE(files.saveString(kUserFile, "USD_Item_ETC_Gold", "300"));
        EXPECT_TRUE(files.writeToStorage(kUserFile));
        EXPECT_EQ(SaveFiles(dir()).loadString(kUserFile, "USD_Item_ETC_Gold"), "300");
    }
}

TEST_F(SaveFilesTest, ABackupThatCannotBeReadIsNeverRotatedAway) {
    writeTwoVersions();
    const std::string backup = readText(file(std::string(kUserFile) + ".bak"));
    writeText(file(kUserFile), "garbage");
    SaveFiles files(dir());
    // The main file can be read but holds garbage, while the backup gives an I/O error, so neither
    // can supply values. The hook stays active through all the writes below.
    files.setReadFaultHook([](ReadStage stage, const fs::path& p) {
        return stage == ReadStage::Open && p.extension() == ".bak" ? EIO : 0;
    });
    EXPECT_FALSE(files.has(kUserFile, "USD_Item_ETC_Gold"));
    EXPECT_TRUE(logs().contains(LogChannel::Fault, "its backup cannot be read either"));
    EXPECT_TRUE(logs().contains(LogChannel::Fault, "starting empty"));
    EXPECT_EQ(readText(file(std::string(kUserFile) + ".corrupt-1")), "garbage");
    // Several writes are needed: from the second on there is an earlier version that would
    // normally become the new backup and push out the one nobody could read.
    for (const char* gold : {"1", "2", "3"}) {
        ASSERT_TRUE(files.saveString(kUserFile, "USD_Item_ETC_Gold", gold));
        ASSERT_TRUE(files.writeToStorage(kUserFile));
    }
    EXPECT_EQ(readText(file(std::string(kUserFile) + ".bak")), backup);
    // Being unreadable is not being damaged, so the backup is not renamed as corrupt either.
    EXPECT_FALSE(fs::exists(file(std::string(kUserFile) + ".bak.corrupt-1")));
}

TEST_F(SaveFilesTest, BadNamesAreRefusedAndNothingIsWritten) {
    // The names cover path separators, dot forms, control characters, suffixes the store uses for
    // its own files, the name of the preferences file, excess length and broken UTF-8. The
    // explicit length of 5 keeps the NUL and the x after it in the string; without it the name
    // would end at the NUL.
    const std::string bad[] = {
        "",           "/",         "/etc/passwd", "a/b",       "..",       "../x",     "a\\b",
        ".hidden",    "a..b",      "a\nb",        "tab\tname", std::string("nul\0x", 5),
        "x.bak",      "x.tmp",     "x.corrupt-1", "preferences.json",      std::string(201, 'a'),
        "\xc3\x28",
    };
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        // The subfolder does not exist beforehand, so the last check in the loop shows that no
        // refused call created it.
        SaveFiles files(dir() / "data");
        const StorageResult opened = files.open(name);
        EXPECT_FALSE(opened);
        EXPECT_FALSE(opened.error.empty());
        EXPECT_FALSE(files.saveString(name, "k", "v"));
        EXPECT_FALSE(files.saveInt(name, "k", 1));
        EXPECT_FALSE(files.deleteKey(name, "k"));
        EXPECT_FALSE(files.writeToStorage(name));
        EXPECT_FALSE(files.has(name, "k"));
        // Reading under a refused name does not throw or fail; it behaves like a missing key and
        // gives the default.
        EXPECT_EQ(files.loadString(name, "k", "def"), "def");
        EXPECT_FALSE(files.isOpen(name));
        EXPECT_FALSE(fs::exists(dir() / "data"));
    }
    // Accepted names show that the check is not too strict: a space and a digit inside a name are
    // fine.
    EXPECT_TRUE(checkStorageName(kUserFile));
    EXPECT_TRUE(checkStorageName("save 1.json"));
}

TEST_F(SaveFilesTest, InvalidUtf8TextIsRefused) {
    SaveFiles files(dir());
    // Keys are checked as strictly as values, since both end up in the same UTF-8 file.
    EXPECT_FALSE(files.saveString(kUserFile, "k", "\xff"));
    EXPECT_FALSE(files.saveString(kUserFile, "\xed\xa0\x80", "v"));  // a lone surrogate
    EXPECT_FALSE(files.saveInt(kUserFile, "\xc0\xaf", 1));          // an overlong '/'
    // The file name itself is valid, so this shows that the refused value left nothing behind in
    // memory.
    EXPECT_FALSE(files.has(kUserFile, "k"));
}

}  // namespace
}  // namespace engine
