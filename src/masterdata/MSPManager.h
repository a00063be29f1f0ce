#pragma once
// The one place the game reads master data. A component on the app's core object.
// Each table loads on the first call of either of its accessors: its encrypted resource
// "BalanceData/evxzSm1vEXc1f99q_<table>" is read, decrypted, decoded and kept for the rest
// of the process (never reloaded or replaced).
//
// Failures:
//   - missing resource: an empty table is cached (keyed lookups answer null) and an error
//     line names the table;
//   - resource that does not decrypt or decode, or a nil table: MSPLoadError; nothing is
//     cached, so the next access loads again.
// Readers that cannot go on without a row use Require<T>(key) (MSPMissingRowError) and
// MSPAt for list positions (MSPListIndexError); the engine's containment ends the step.
//
// Lifetime: tables and records are owned here and shared with readers, who may keep them.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "masterdata/MSPErrors.h"
#include "masterdata/MSPKeys.h"
#include "masterdata/MSPTable.h"
#include "masterdata/MSP_AI_Type.h"
#include "masterdata/MSP_Character.h"
#include "masterdata/MSP_Game_Base.h"
#include "masterdata/MSP_InGameAction_Type.h"
#include "masterdata/MSP_Item_ETC.h"
#include "masterdata/MSP_Status_Growth.h"
#include "masterdata/MSP_Status_Type.h"
#include "platform/core/Component.h"

namespace duvuzev {

class MSPManager : public engine::Component {
public:
    static constexpr int KEY_LENGTH = 256;
    static constexpr std::string_view kResourcePrefix = "BalanceData/evxzSm1vEXc1f99q_";

    // Resource bytes by path; nullopt when there is no such resource.
    using ByteSource = std::function<std::optional<std::vector<uint8_t>>(std::string_view path)>;

    // Keys from the current settings, bytes from the resource folders.
    MSPManager();
    // For tests and tools: explicit keys (nullopt: every decryption fails) and byte source.
    MSPManager(std::optional<MSPKeys> keys, ByteSource source);

    // Once per process, before any table is used (the core calls it at start-up).
    static void Initialize();
    static bool serializerRegistered() { return serializerRegistered_; }
    // Tests: back to the state of process start.
    static void ResetStatics() { serializerRegistered_ = false; }

    // The engine's resource store (outside an engine: the same resource folders).
    static ByteSource DefaultByteSource();

    std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> encryptedContent) const;

    MSPTablePtr<MSP_Status_Growth> GetDataList_Status_Growth();
    std::shared_ptr<const MSP_Status_Growth> GetDataList_Status_Growth(std::string_view key);
    MSPTablePtr<MSP_Status_Type> GetDataList_Status_Type();
    std::shared_ptr<const MSP_Status_Type> GetDataList_Status_Type(std::string_view key);
    MSPTablePtr<MSP_Character> GetDataList_MSP_Character();
    std::shared_ptr<const MSP_Character> GetDataList_MSP_Character(std::string_view key);
    MSPTablePtr<MSP_Game_Base> GetDataList_Game_Base();
    std::shared_ptr<const MSP_Game_Base> GetDataList_Game_Base(std::string_view key);
    MSPTablePtr<MSP_AI_Type> GetDataList_AI_Type();
    std::shared_ptr<const MSP_AI_Type> GetDataList_AI_Type(std::string_view key);
    MSPTablePtr<MSP_Item_ETC> GetDataList_Item_ETC();
    std::shared_ptr<const MSP_Item_ETC> GetDataList_Item_ETC(std::string_view key);
    MSPTablePtr<MSP_InGameAction_Type> GetDataList_InGameAction_Type();
    std::shared_ptr<const MSP_InGameAction_Type> GetDataList_InGameAction_Type(std::string_view key);

    // The row, never null: a missing row raises MSPMissingRowError naming the key.
    template <class T>
    std::shared_ptr<const T> Require(std::string_view key) {
        auto row = table<T>()->find(key);
        if (!row) throw MSPMissingRowError(std::string(key));
        return row;
    }

    // Whole table of a record kind (the keyless accessor of that kind).
    template <class T>
    MSPTablePtr<T> table();

private:
    template <class T>
    MSPTablePtr<T>& cache();
    template <class T>
    MSPTablePtr<T> LocalLoad(std::string_view path);
    std::optional<std::vector<uint8_t>> Decrypt_Bytes(std::span<const uint8_t> cipherTextBytes) const;

    static inline bool serializerRegistered_ = false;

    std::optional<MSPKeys> keys_;
    ByteSource source_;
    // Derived once from the keys; empty until the first decryption.
    mutable std::optional<std::vector<uint8_t>> derivedKey_;

    MSPTablePtr<MSP_Status_Growth> statusGrowthBufferList;
    MSPTablePtr<MSP_Status_Type> statusTypeBufferList;
    MSPTablePtr<MSP_Character> charactersBufferList;
    MSPTablePtr<MSP_Game_Base> gameBaseBufferList;
    MSPTablePtr<MSP_AI_Type> aiTypeBufferList;
    MSPTablePtr<MSP_Item_ETC> itemETCBufferList;
    MSPTablePtr<MSP_InGameAction_Type> inGameActionTypeBufferList;
};

}  // namespace duvuzev
