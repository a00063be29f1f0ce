#include "masterdata/MSPManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <filesystem>
#include <memory>
#include <string>

#include "masterdata/MSPCipher.h"
#include "masterdata/MSPCodec.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Statics.h"
#include "platform/core/Settings.h"

namespace duvuzev {

namespace {

// The registration flag is process state; it goes back to its start value with every engine.
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { MSPManager::ResetStatics(); });
    return true;
}();

std::optional<MSPKeys> keysFromSettings() {
    std::string why;
    auto keys = MSPKeys::FromSettings(engine::settings(), &why);
    if (!keys) engine::log().developerError(fmt::format("MSPManager / keys / {}", why));
    return keys;
}

}  // namespace

MSPManager::MSPManager() : MSPManager(keysFromSettings(), DefaultByteSource()) {}

MSPManager::MSPManager(std::optional<MSPKeys> keys, ByteSource source)
    : keys_(std::move(keys)), source_(std::move(source)) {}

void MSPManager::Initialize() {
    engine::log().developer(fmt::format("MSPManager / Initialize() / {}", serializerRegistered_ ? "True" : "False"));
    if (serializerRegistered_) return;
    // The formatters are bound at compile time; what remains of the set-up is the flag
    // that says the store may be used.
    serializerRegistered_ = true;
}

namespace {

// Whether none of the resource folders holds the tables' folder at all: the tables were never
// built (a build of the game alone, a wrong "paths.resource_dir"), not one table missing.
bool NoFolderHoldsTables(const std::vector<std::string>& folders, std::string_view tableFolder) {
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_directory(std::filesystem::path(folder) / tableFolder, ec))
            return false;
    }
    return true;
}

}  // namespace

MSPManager::ByteSource MSPManager::DefaultByteSource() {
    // Said once per store, on the always-on channel: every table is then empty and no match
    // can be prepared, so the folders looked in are named.
    return [reported = std::make_shared<bool>(false)](std::string_view path) -> std::optional<std::vector<uint8_t>> {
        // The engine's resource store: registered blobs, then the resource folders (the
        // "paths.resource_dir" setting when set, the build's generated tables, the shipped
        // resources). Outside an engine (tools, benchmarks) the same folders are searched.
        std::optional<engine::Resources> standalone;
        if (!engine::Engine::hasCurrent()) standalone.emplace();
        const engine::Resources& resources = standalone ? *standalone : engine::Engine::current().resources();
        auto bytes = resources.loadBytes(path);
        constexpr std::string_view kTableFolder = "BalanceData";
        if (!bytes && !*reported && NoFolderHoldsTables(resources.searchFolders(), kTableFolder)) {
            *reported = true;
            engine::log().fault("MSPManager", fmt::format("no balance tables: no {}/ folder in the resource folders {} "
                                                          "(the build makes them: target duvuzev_balance_data)",
                                                          kTableFolder, fmt::join(resources.searchFolders(), ", ")));
        }
        return bytes;
    };
}

std::optional<std::vector<uint8_t>> MSPManager::Decrypt(std::span<const uint8_t> encryptedContent) const {
    return Decrypt_Bytes(encryptedContent);
}

std::optional<std::vector<uint8_t>> MSPManager::Decrypt_Bytes(std::span<const uint8_t> cipherTextBytes) const {
    if (!keys_) return std::nullopt;
    if (!derivedKey_)
        derivedKey_ = mspcipher::DeriveKey(keys_->Pass, keys_->Salt, mspcipher::kIterations, KEY_LENGTH / 8);
    if (!derivedKey_) return std::nullopt;
    return mspcipher::Decrypt(*derivedKey_, keys_->IV, cipherTextBytes);
}

template <class T>
MSPTablePtr<T> MSPManager::LocalLoad(std::string_view path) {
    engine::log().developer(fmt::format("LocalLoad() {}", path));
    std::string resource = std::string(kResourcePrefix) + std::string(path);
    auto bytes = source_ ? source_(resource) : std::nullopt;
    if (!bytes) {
        engine::log().developerError(fmt::format("MSPManager / LocalLoad() / no resource {} / the table stays empty", resource));
        return std::make_shared<const MSPTable<T>>();
    }
    auto plaintext = Decrypt(*bytes);
    bytes.reset();  // the encrypted resource is not kept
    if (!plaintext) throw MSPLoadError(std::string(path), "the resource cannot be decrypted");
    std::shared_ptr<MSPTable<T>> table;
    try {
        table = MSPDecodeTable<T>(*plaintext);
    } catch (const MSPDecodeError& e) {
        throw MSPLoadError(std::string(path), e.what());
    }
    if (!table) throw MSPLoadError(std::string(path), "the resource holds no table (nil)");
    return table;
}

template <>
MSPTablePtr<MSP_Status_Growth>& MSPManager::cache<MSP_Status_Growth>() { return statusGrowthBufferList; }
template <>
MSPTablePtr<MSP_Status_Type>& MSPManager::cache<MSP_Status_Type>() { return statusTypeBufferList; }
template <>
MSPTablePtr<MSP_Character>& MSPManager::cache<MSP_Character>() { return charactersBufferList; }
template <>
MSPTablePtr<MSP_Game_Base>& MSPManager::cache<MSP_Game_Base>() { return gameBaseBufferList; }
template <>
MSPTablePtr<MSP_AI_Type>& MSPManager::cache<MSP_AI_Type>() { return aiTypeBufferList; }
template <>
MSPTablePtr<MSP_Item_ETC>& MSPManager::cache<MSP_Item_ETC>() { return itemETCBufferList; }
template <>
MSPTablePtr<MSP_InGameAction_Type>& MSPManager::cache<MSP_InGameAction_Type>() { return inGameActionTypeBufferList; }

template <class T>
MSPTablePtr<T> MSPManager::table() {
    auto& slot = cache<T>();
    if (!slot) slot = LocalLoad<T>(T::kTableName);
    return slot;
}

template MSPTablePtr<MSP_Status_Growth> MSPManager::table<MSP_Status_Growth>();
template MSPTablePtr<MSP_Status_Type> MSPManager::table<MSP_Status_Type>();
template MSPTablePtr<MSP_Character> MSPManager::table<MSP_Character>();
template MSPTablePtr<MSP_Game_Base> MSPManager::table<MSP_Game_Base>();
template MSPTablePtr<MSP_AI_Type> MSPManager::table<MSP_AI_Type>();
template MSPTablePtr<MSP_Item_ETC> MSPManager::table<MSP_Item_ETC>();
template MSPTablePtr<MSP_InGameAction_Type> MSPManager::table<MSP_InGameAction_Type>();

#define DUVUZEV_MSP_ACCESSORS(NAME, T)                                                          \
    MSPTablePtr<T> MSPManager::NAME() { return table<T>(); }                                   \
    std::shared_ptr<const T> MSPManager::NAME(std::string_view key) { return table<T>()->find(key); }

DUVUZEV_MSP_ACCESSORS(GetDataList_Status_Growth, MSP_Status_Growth)
DUVUZEV_MSP_ACCESSORS(GetDataList_Status_Type, MSP_Status_Type)
DUVUZEV_MSP_ACCESSORS(GetDataList_MSP_Character, MSP_Character)
DUVUZEV_MSP_ACCESSORS(GetDataList_Game_Base, MSP_Game_Base)
DUVUZEV_MSP_ACCESSORS(GetDataList_AI_Type, MSP_AI_Type)
DUVUZEV_MSP_ACCESSORS(GetDataList_Item_ETC, MSP_Item_ETC)
DUVUZEV_MSP_ACCESSORS(GetDataList_InGameAction_Type, MSP_InGameAction_Type)

#undef DUVUZEV_MSP_ACCESSORS

}  // namespace duvuzev
