// A table resource made once by an earlier build and kept under tests/data: the tables a build
// makes and reads itself would still agree after a change of the key derivation, the cipher or
// the record layout, and every shipped copy of the game would then fail to read its tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "masterdata/MSPManager.h"
#include "platform/core/Settings.h"

using namespace duvuzev;

namespace {

std::optional<std::vector<uint8_t>> frozenResource(std::string_view path) {
    std::ifstream in(std::filesystem::path(DUVUZEV_FROZEN_DATA_DIR) / std::string(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

MSP_AI_Type row(const char* key, std::initializer_list<float> v) {
    MSP_AI_Type r;
    r.Key = key;
    const float* f = v.begin();
    r.AI_FinalATK = f[0];
    r.AI_FinalDEF = f[1];
    r.AI_FinalHP = f[2];
    r.AI_FinalATK_Combo = f[3];
    r.AI_FinalHP_Recovery = f[4];
    r.AI_FinalMoveSpeed = f[5];
    r.AI_FinalDashSpeed = f[6];
    r.AttackSearchArea = f[7];
    r.ItemSearchArea = f[8];
    r.DangerPer = f[9];
    r.DangerFindPer = f[10];
    r.DashPer = f[11];
    return r;
}

}  // namespace

TEST(FrozenTable, AnEarlierBuildsBotTableDecodesWithTheDefaultKeysToItsRows) {
    std::string why;
    const auto keys = MSPKeys::FromSettings(engine::Settings(), &why);
    ASSERT_TRUE(keys) << why;
    MSPManager store(*keys, frozenResource);
    const MSP_AI_Type expected[] = {
        row("AI_Type_Attacker_0", {1.1f, 0.9f, 1.0f, 1.1f, 1.0f, 1.0f, 1.0f, 20.0f, 25.0f, 0.3f, 0.5f, 0.2f}),
        row("AI_Type_Attacker_1", {1.2f, 0.8f, 0.9f, 1.2f, 1.0f, 1.05f, 1.05f, 20.0f, 25.0f, 0.3f, 0.5f, 0.2f}),
        row("AI_Type_Defender_0", {0.9f, 1.2f, 1.1f, 0.9f, 1.1f, 0.95f, 0.95f, 20.0f, 25.0f, 0.3f, 0.5f, 0.2f}),
        row("AI_Type_Defender_1", {0.85f, 1.3f, 1.2f, 0.85f, 1.2f, 0.9f, 0.9f, 20.0f, 25.0f, 0.3f, 0.5f, 0.2f}),
        row("AI_Type_Collector_0", {0.9f, 1.0f, 1.0f, 0.9f, 1.0f, 1.1f, 1.1f, 20.0f, 25.0f, 0.3f, 0.5f, 0.2f}),
        row("AI_Type_Collector_1", {0.8f, 1.0f, 0.9f, 0.8f, 1.0f, 1.2f, 1.2f, 20.0f, 25.0f, 0.3f, 0.5f, 0.2f}),
    };
    const auto table = store.GetDataList_AI_Type();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), std::size(expected));
    for (const MSP_AI_Type& want : expected) {
        const auto got = store.GetDataList_AI_Type(*want.Key);
        ASSERT_TRUE(got) << *want.Key;
        EXPECT_EQ(*got, want) << *want.Key;
    }
}
