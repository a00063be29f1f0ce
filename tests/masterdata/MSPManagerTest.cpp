// The store: lazy loading, caching, failures and retry, required rows and checked lists.
#include <gtest/gtest.h>

#include <map>

#include "MSPTestUtil.h"
#include "masterdata/MSPCipher.h"
#include "masterdata/MSPCodec.h"
#include "masterdata/MSPManager.h"

using namespace duvuzev;
using duvuzev::testing::LogCapture;
using engine::LogChannel;

namespace {

// Fixed keys shared by Seal and by the stores under test. Both sides must use the same three
// values, or the sealed tables would not decrypt.
MSPKeys TestKeys() {
    MSPKeys k;
    k.Pass = "c3RvcmUtdGVzdC1wYXNzd29yZC1mb3ItdGhlLXRhYmw=";
    k.Salt.fill(0x11);
    k.IV.fill(0x22);
    return k;
}

// Encrypts plain table bytes as the store expects to find them: a 32-byte key is derived from the
// pass and salt, then used with the IV. Tests pass in broken plain bytes too, to get past
// decryption and fail in the decoder.
std::vector<uint8_t> Seal(const std::vector<uint8_t>& plain) {
    auto keys = TestKeys();
    auto key = mspcipher::DeriveKey(keys.Pass, keys.Salt, mspcipher::kIterations, 32);
    return *mspcipher::Encrypt(*key, keys.IV, plain);
}

// Two rows with few fields set. The first has an int list of two elements and leaves its float
// list null, and the tests of MSPAt depend on both.
std::vector<uint8_t> GameBaseTable() {
    MSPTable<MSP_Game_Base> t;
    auto ratio = std::make_shared<MSP_Game_Base>();
    ratio->Key = "Game_Base_AI_Type_Rate";
    ratio->Var_list_int_0 = std::vector<int32_t>{40, 30};
    t.add("Game_Base_AI_Type_Rate", ratio);
    auto gold = std::make_shared<MSP_Game_Base>();
    gold->Key = "Game_Base_GoldRatio";
    gold->Var_float_0 = 20.0f;
    t.add("Game_Base_GoldRatio", gold);
    return MSPEncodeTable(&t);
}

// A byte source over an in-memory folder that counts its reads.
struct FakeFolder {
    // std::less<> lets find take the string_view path directly, without building a std::string for
    // the lookup.
    std::map<std::string, std::vector<uint8_t>, std::less<>> files;
    int reads = 0;
    // The returned function keeps a pointer to this folder, so the folder must outlive the store
    // that uses it. It looks into files at each call, which lets a test add or replace a resource
    // after the store was made. Reads of absent paths are counted as well.
    MSPManager::ByteSource source() {
        return [this](std::string_view path) -> std::optional<std::vector<uint8_t>> {
            ++reads;
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

class MSPManagerTest : public ::testing::Test {
protected:
    // The registration flag is static and would carry over from one test to the next. It is reset
    // on both sides, so a test neither inherits it nor leaves it behind.
    void SetUp() override { MSPManager::ResetStatics(); }
    void TearDown() override { MSPManager::ResetStatics(); }
    FakeFolder folder;
    LogCapture log;
};

}  // namespace

TEST_F(MSPManagerTest, InitializeInstallsOnceAndLogsTheFlag) {
    MSPManager::Initialize();
    MSPManager::Initialize();
    EXPECT_TRUE(MSPManager::serializerRegistered());
    auto lines = log->lines(LogChannel::Debug);
    ASSERT_EQ(lines.size(), 2u);
    // The line shows the flag as it stood on entry, so the first call logs False although the flag
    // is set once it returns, and the second logs True.
    EXPECT_EQ(lines[0], "MSPManager / Initialize() / False");
    EXPECT_EQ(lines[1], "MSPManager / Initialize() / True");
}

TEST_F(MSPManagerTest, TablesLoadOnFirstUseAndStayCached) {
    folder.files["BalanceData/evxzSm1vEXc1f99q_Game_Base"] = Seal(GameBaseTable());
    MSPManager store(TestKeys(), folder.source());
    // Building the store reads nothing; a table is fetched when it is first asked for.
    EXPECT_EQ(folder.reads, 0);

    auto first = store.GetDataList_Game_Base();
    auto second = store.GetDataList_Game_Base();
    // The same pointer, not just equal contents, shows that the second call took the cached table.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(folder.reads, 1);
    EXPECT_EQ(log->count(LogChannel::Debug, "LocalLoad() Game_Base"), 1u);

    ASSERT_TRUE(store.GetDataList_Game_Base("Game_Base_GoldRatio"));
    EXPECT_EQ(store.GetDataList_Game_Base("Game_Base_GoldRatio")->Var_float_0, 20.0f);
    // Keys are matched with case, and a key that is not found gives null rather than an error.
    EXPECT_EQ(store.GetDataList_Game_Base("game_base_goldratio"), nullptr);
    EXPECT_EQ(store.GetDataList_Game_Base("Game_Base_Nothing"), nullptr);
    EXPECT_EQ(folder.reads, 1);  // absent keys do not reload
    EXPECT_EQ(log->count(LogChannel::Error), 0u);
}

TEST_F(MSPManagerTest, MissingResourceGivesAnEmptyTableForTheProcessWithAnErrorLine) {
    MSPManager store(TestKeys(), folder.source());
    auto table = store.GetDataList_AI_Type();
    // A missing resource is not a load error: the caller gets a real table with no rows and need
    // not test for null.
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->empty());
    EXPECT_EQ(store.GetDataList_AI_Type("AI_Type_Attacker_0"), nullptr);
    // Two accesses leave one error line, because the empty table is cached like a loaded one.
    EXPECT_EQ(log->count(LogChannel::Error, "evxzSm1vEXc1f99q_AI_Type"), 1u);

    // Later the resource appears; the empty table stays, as for the rest of the process.
    folder.files["BalanceData/evxzSm1vEXc1f99q_AI_Type"] = Seal(std::vector<uint8_t>{0x80});
    EXPECT_TRUE(store.GetDataList_AI_Type()->empty());
    // The new resource is an empty map, so its table would look the same as the cached one. The
    // read count is what shows that the store did not look again.
    EXPECT_EQ(folder.reads, 1);
}

TEST_F(MSPManagerTest, BrokenResourcesFailEveryAccessUntilTheyLoad) {
    // Each entry fails at a different stage: decryption, the top-level form, the nil check, and
    // the reading of a record field.
    const std::vector<uint8_t> broken[] = {
        std::vector<uint8_t>(32, 0xAB),                  // does not decrypt
        Seal({0x92, 0x01, 0x02}),                         // decrypts, but is no map
        Seal({0xC0}),                                     // a nil table
        Seal({0x81, 0xA1, 'k', 0x91, 0xCA, 0, 0, 0, 0}),  // a float where the key text goes
    };
    for (const auto& bytes : broken) {
        folder.files["BalanceData/evxzSm1vEXc1f99q_Game_Base"] = bytes;
        // A fresh store for each form, so that no table cached in the previous round can answer.
        // The log is shared by the rounds and is cleared for the same reason.
        MSPManager store(TestKeys(), folder.source());
        log->clear();
        EXPECT_THROW(store.GetDataList_Game_Base(), MSPLoadError);
        EXPECT_THROW(store.GetDataList_Game_Base("Game_Base_GoldRatio"), MSPLoadError);
        // One line for each of the two accesses: a failed load is not cached, unlike a missing
        // resource, so the next access tries again.
        EXPECT_EQ(log->count(LogChannel::Debug, "LocalLoad() Game_Base"), 2u);

        // Mended: the next access loads.
        folder.files["BalanceData/evxzSm1vEXc1f99q_Game_Base"] = Seal(GameBaseTable());
        // The same store that has just failed twice now returns both rows, so a failure leaves
        // nothing behind that blocks a later load.
        EXPECT_EQ(store.GetDataList_Game_Base()->size(), 2u);
    }
}

TEST_F(MSPManagerTest, LoadErrorNamesTheTable) {
    folder.files["BalanceData/evxzSm1vEXc1f99q_Character"] = std::vector<uint8_t>(33, 1);
    MSPManager store(TestKeys(), folder.source());
    try {
        store.GetDataList_MSP_Character();
        FAIL() << "expected a load error";
    } catch (const MSPLoadError& e) {
        // The error gives the name used in the resource path, without the MSP_ prefix that this
        // accessor carries.
        EXPECT_EQ(e.table(), "Character");
    }
}

TEST_F(MSPManagerTest, RequiredRowsAndCheckedListsNameWhatIsMissing) {
    folder.files["BalanceData/evxzSm1vEXc1f99q_Game_Base"] = Seal(GameBaseTable());
    MSPManager store(TestKeys(), folder.source());

    auto row = store.Require<MSP_Game_Base>("Game_Base_AI_Type_Rate");
    // The list holds 40 and 30, so index 1 gives 30 and index 2 below is the first one past the
    // end.
    EXPECT_EQ(MSPAt(row->Var_list_int_0, 1, *row->Key, "Var_list_int_0"), 30);
    try {
        MSPAt(row->Var_list_int_0, 2, *row->Key, "Var_list_int_0");
        FAIL() << "expected a list error";
    } catch (const MSPListIndexError& e) {
        EXPECT_EQ(e.key(), "Game_Base_AI_Type_Rate");
        EXPECT_EQ(e.field(), "Var_list_int_0");
    }
    // A null list is reported with the same error as an index out of range, so callers need no
    // separate null check.
    EXPECT_THROW(MSPAt(row->Var_list_float_0, 0, *row->Key, "Var_list_float_0"), MSPListIndexError);  // null list

    try {
        // Require throws where GetDataList_Game_Base with an absent key would return null, and the
        // key is also part of the message text.
        store.Require<MSP_Game_Base>("Game_Base_AI_Power_Rate");
        FAIL() << "expected a missing-row error";
    } catch (const MSPMissingRowError& e) {
        EXPECT_EQ(e.key(), "Game_Base_AI_Power_Rate");
        EXPECT_NE(std::string(e.what()).find("Game_Base_AI_Power_Rate"), std::string::npos);
    }
}

TEST_F(MSPManagerTest, EachTableHasItsOwnResource) {
    MSPTable<MSP_Item_ETC> items;
    auto gold = std::make_shared<MSP_Item_ETC>();
    gold->Key = "Item_ETC_Gold";
    gold->Icon = "UI/Gold";
    items.add("Item_ETC_Gold", gold);
    folder.files["BalanceData/evxzSm1vEXc1f99q_Item_ETC"] = Seal(MSPEncodeTable(&items));
    MSPManager store(TestKeys(), folder.source());
    ASSERT_TRUE(store.GetDataList_Item_ETC("Item_ETC_Gold"));
    EXPECT_EQ(store.GetDataList_Item_ETC("Item_ETC_Gold")->Icon, std::string("UI/Gold"));
    // Just the Item_ETC resource exists in the folder. The other tables must come out empty
    // instead of picking up its rows.
    EXPECT_TRUE(store.GetDataList_Status_Type()->empty());
    EXPECT_TRUE(store.GetDataList_Status_Growth()->empty());
    EXPECT_TRUE(store.GetDataList_InGameAction_Type()->empty());
}
