// Decrypts and decodes every shipped balance table, as the store does on first use.
// The key derivation (PBKDF2, 1000 rounds) is measured apart, since the store does it once.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "masterdata/MSPCipher.h"
#include "masterdata/MSPCodec.h"
#include "masterdata/MSPKeys.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Settings.h"

using namespace duvuzev;

namespace {

// A file that cannot be opened gives an empty vector, not an error, because the stream iterator is
// at its end at once; the benchmark tests for that before its loop. Binary mode keeps the
// encrypted bytes unchanged.
std::vector<uint8_t> ReadResource(std::string_view table) {
    std::string path = std::string(DUVUZEV_GENERATED_RESOURCE_DIR) + "/" + std::string(MSPManager::kResourcePrefix) +
                       std::string(table);
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Shipped {
    // Declared before key because members are initialised in declaration order and deriving the
    // key reads Pass and Salt.
    MSPKeys keys;
    std::vector<uint8_t> key;
    std::vector<uint8_t> status, growth, character, base, ai, action, item;
    Shipped()
        : keys(*MSPKeys::FromSettings(engine::Settings())),
          key(*mspcipher::DeriveKey(keys.Pass, keys.Salt, mspcipher::kIterations, 32)),
          status(ReadResource("Status_Type")),
          growth(ReadResource("Status_Growth")),
          character(ReadResource("Character")),
          base(ReadResource("Game_Base")),
          ai(ReadResource("AI_Type")),
          action(ReadResource("InGameAction_Type")),
          item(ReadResource("Item_ETC")) {}
    size_t totalBytes() const {
        return status.size() + growth.size() + character.size() + base.size() + ai.size() + action.size() + item.size();
    }
};

// Built on the first call and shared by both benchmarks, so the file reads and this key derivation
// happen outside the timed loops.
const Shipped& shipped() {
    static const Shipped s;
    return s;
}

template <class T>
size_t Load(const Shipped& s, const std::vector<uint8_t>& cipher) {
    auto plain = mspcipher::Decrypt(s.key, s.keys.IV, cipher);
    // A table that fails to decrypt counts as 0 rows and the run goes on.
    if (!plain) return 0;
    return MSPDecodeTable<T>(*plain)->size();
}

void BM_DecryptAndDecodeAllTables(benchmark::State& state) {
    const Shipped& s = shipped();
    if (s.base.empty()) {
        state.SkipWithError("the shipped tables are missing; build duvuzev_balance_data first");
        return;
    }
    for (auto _ : state) {
        // Each row type has to match the table its bytes came from, since Load decodes by T alone.
        // The sum gives DoNotOptimize a value that depends on all seven tables.
        size_t rows = Load<MSP_Status_Type>(s, s.status) + Load<MSP_Status_Growth>(s, s.growth) +
                      Load<MSP_Character>(s, s.character) + Load<MSP_Game_Base>(s, s.base) + Load<MSP_AI_Type>(s, s.ai) +
                      Load<MSP_InGameAction_Type>(s, s.action) + Load<MSP_Item_ETC>(s, s.item);
        benchmark::DoNotOptimize(rows);
    }
    // Counts encrypted bytes, as read from disk: 100 iterations over 5000 bytes in total report
    // 500000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.totalBytes()));
}
BENCHMARK(BM_DecryptAndDecodeAllTables);

void BM_DeriveKey(benchmark::State& state) {
    const Shipped& s = shipped();
    for (auto _ : state) {
        auto key = mspcipher::DeriveKey(s.keys.Pass, s.keys.Salt, mspcipher::kIterations, 32);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_DeriveKey);

}  // namespace

