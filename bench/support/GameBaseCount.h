#pragma once
// Benchmarks of whole matches run with another character count: the shipped Game_Base table is
// decoded, its count row changed and the table encrypted again, so that the engine reads it as
// an in-memory resource exactly as it reads the shipped one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "masterdata/MSPCipher.h"
#include "masterdata/MSPCodec.h"
#include "masterdata/MSPKeys.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Engine.h"

namespace duvuzev::bench {

// The encrypted Game_Base table with `characters` as its character count; nullopt when the
// shipped table or the keys cannot be read.
inline std::optional<std::vector<uint8_t>> gameBaseWithCount(engine::Engine& e, int characters) {
    std::string path = std::string(MSPManager::kResourcePrefix) + "Game_Base";
    auto cipher = e.resources().loadBytes(path);
    auto keys = MSPKeys::FromSettings(engine::Settings());
    if (!cipher || !keys) return std::nullopt;
    auto key = mspcipher::DeriveKey(keys->Pass, keys->Salt, mspcipher::kIterations, MSPManager::KEY_LENGTH / 8);
    if (!key) return std::nullopt;
    auto plain = mspcipher::Decrypt(*key, keys->IV, *cipher);
    if (!plain) return std::nullopt;
    auto table = MSPDecodeTable<MSP_Game_Base>(*plain);
    MSPTable<MSP_Game_Base> changed;
    for (const auto& [k, row] : *table) {
        auto copy = std::make_shared<MSP_Game_Base>(*row);
        if (k == "Game_Base_MaxCharacterCount_FreeForAll") copy->Var_int_0 = characters;
        changed.add(k, copy);
    }
    return mspcipher::Encrypt(*key, keys->IV, MSPEncodeTable(&changed));
}

}  // namespace duvuzev::bench
