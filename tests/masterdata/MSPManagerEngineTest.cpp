// The store as a component of a running engine: its default source is the engine's
// resource store, and its keys are the engine's settings.
#include <gtest/gtest.h>

#include "masterdata/MSPCipher.h"
#include "masterdata/MSPCodec.h"
#include "masterdata/MSPManager.h"
#include "support/EngineTest.h"

using namespace duvuzev;

namespace {

class MSPManagerInEngine : public engine::testing::EngineTest {};

}  // namespace

TEST_F(MSPManagerInEngine, ReadsThroughTheEnginesResources) {
    // A table registered with the engine wins over the shipped files.
    MSPTable<MSP_Item_ETC> items;
    auto gem = std::make_shared<MSP_Item_ETC>();
    gem->Key = "Item_ETC_Test";
    items.add("Item_ETC_Test", gem);
    auto keys = *MSPKeys::FromSettings(engine().settings());
    auto key = *mspcipher::DeriveKey(keys.Pass, keys.Salt, mspcipher::kIterations, 32);
    engine().resources().registerBytes("BalanceData/evxzSm1vEXc1f99q_Item_ETC",
                                       *mspcipher::Encrypt(key, keys.IV, MSPEncodeTable(&items)));

    auto* core = engine().createObject("Core");
    auto& store = core->addComponent<MSPManager>();
    EXPECT_TRUE(store.GetDataList_Item_ETC("Item_ETC_Test"));
    EXPECT_FALSE(store.GetDataList_Item_ETC("Item_ETC_Gold"));

    // The shipped tables come from the resource folders.
    EXPECT_TRUE(store.GetDataList_Game_Base("Game_Base_GoldRatio"));
    EXPECT_FALSE(logged(engine::LogChannel::Error, "LocalLoad"));
}

TEST_F(MSPManagerInEngine, RegistrationFlagResetsWithTheEngine) {
    MSPManager::Initialize();
    EXPECT_TRUE(MSPManager::serializerRegistered());
    restart();
    EXPECT_FALSE(MSPManager::serializerRegistered());
}

// Tables missing altogether (never built, or the wrong resource folder): one fault line that
// names the folders looked in; each table is empty, as for one missing table.
TEST_F(MSPManagerInEngine, NoTablesAtAllNamesTheFoldersLookedInOnce) {
    engine().resources().setSearchFolders({"/nonexistent/duvuzev-resources"});
    auto* core = engine().createObject("Core");
    auto& store = core->addComponent<MSPManager>();
    EXPECT_TRUE(store.GetDataList_Game_Base()->empty());
    EXPECT_TRUE(store.GetDataList_AI_Type()->empty());
    EXPECT_EQ(faultCount(), 1u);
    EXPECT_TRUE(logged(engine::LogChannel::Fault,
                       "no balance tables: no BalanceData/ folder in the resource folders /nonexistent/duvuzev-resources"));
}
