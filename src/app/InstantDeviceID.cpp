/*
 * Serves identity values through layers: member fields, an in-memory map of text, and the identity
 * file. Getters stop at the first layer that has the value and copy a file hit into the map;
 * setters update the map first, then save and write the file. Init creates whichever of the two
 * identifiers is still absent, while the nickname and the number fall back to defaults when
 * nothing is stored.
 */
#include "app/InstantDeviceID.h"

#include <fmt/format.h>
#include <random>

#include "app/NumberFormat.h"
#include "platform/storage/Clock.h"
#include "platform/storage/SaveFiles.h"

namespace duvuzev {

namespace {
// Each key names its value both in the map and in the file, so renaming one loses what existing
// installs have saved; for this key a new identifier would then be made.
constexpr const char* kRealDeviceID = "RealDeviceID";
constexpr const char* kNickName = "NickName";
constexpr const char* kUniqueID = "UniqueID";
constexpr const char* kInstantDeviceID = "InstantDeviceID";
}  // namespace

std::string InstantDeviceID::MakePlatformDeviceIdentifier() {
    // Not the engine's seeded source: two installs must not share an identifier.
    std::random_device rd;
    // Zero padding keeps the length at 4 x 8 = 32 digits even for small draws: 0xab becomes
    // 000000ab.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", rd(), rd(), rd(), rd());
}

void InstantDeviceID::onCreate() {
    deviceID.clear();
    bufferData.clear();
}

void InstantDeviceID::store(std::string_view key, std::string_view value) {
    engine::SaveFiles& files = engine::saveFiles();
    if (files.saveString(savePath, key, value)) (void)files.writeToStorage(savePath);
}

const std::string& InstantDeviceID::GetRealDeviceID() {
    if (!realDeviceID.empty()) return realDeviceID;
    if (auto it = bufferData.find(kRealDeviceID); it != bufferData.end()) {
        realDeviceID = it->second;
    } else {
        engine::SaveFiles& files = engine::saveFiles();
        if (files.has(savePath, kRealDeviceID)) {
            realDeviceID = files.loadString(savePath, kRealDeviceID);
            bufferData[kRealDeviceID] = realDeviceID;
        }
    }
    // An empty text in the file counts as absent too: it is replaced here and the new identifier
    // saved. Later calls return the field.
    if (realDeviceID.empty()) {
        realDeviceID = MakePlatformDeviceIdentifier();
        bufferData[kRealDeviceID] = realDeviceID;
        store(kRealDeviceID, realDeviceID);
    }
    return realDeviceID;
}

std::string InstantDeviceID::GetNickName() {
    if (auto it = bufferData.find(kNickName); it != bufferData.end()) return it->second;
    engine::SaveFiles& files = engine::saveFiles();
    if (files.has(savePath, kNickName)) {
        std::string nick = files.loadString(savePath, kNickName);
        bufferData[kNickName] = nick;
        return nick;
    }
    return kDefaultNickName;
}

void InstantDeviceID::SetNickName(std::string_view id) {
    bufferData[kNickName] = std::string(id);
    store(kNickName, id);
}

int32_t InstantDeviceID::GetUniqueID() {
    if (auto it = bufferData.find(kUniqueID); it != bufferData.end()) return numfmt::parseInt32(it->second).value_or(0);
    engine::SaveFiles& files = engine::saveFiles();
    if (files.has(savePath, kUniqueID)) {
        int64_t v = files.loadInt(savePath, kUniqueID, 0);
        // A stored number outside the int32 range reads as 0 instead of wrapping, so 3000000000
        // gives 0, which is then cached.
        int32_t id = v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : 0;
        bufferData[kUniqueID] = numfmt::toText(id);
        return id;
    }
    return 0;
}

void InstantDeviceID::SetUniqueID(int32_t id) {
    bufferData[kUniqueID] = numfmt::toText(id);
    engine::SaveFiles& files = engine::saveFiles();
    // Saved as an integer, not through store(), because GetUniqueID reads it back with loadInt.
    if (files.saveInt(savePath, kUniqueID, id)) (void)files.writeToStorage(savePath);
}

std::string InstantDeviceID::GetDeviceID() {
    if (!deviceID.empty()) return deviceID;
    if (auto it = bufferData.find(kInstantDeviceID); it != bufferData.end()) return it->second;
    engine::SaveFiles& files = engine::saveFiles();
    if (files.has(savePath, kInstantDeviceID)) {
        std::string id = files.loadString(savePath, kInstantDeviceID);
        bufferData[kInstantDeviceID] = id;
        return id;
    }
    return "";
}

void InstantDeviceID::SetDeviceID() {
    std::string platformId = GetRealDeviceID();
    // The first four characters of the real identifier, then the UTC tick count: "3fa9..." at tick
    // 1000 gives "3fa91000". A later call gives a new value that replaces the saved one.
    deviceID = platformId.substr(0, 4) + numfmt::toText(engine::clock().utcNow().ticks());
    bufferData[kInstantDeviceID] = deviceID;
    store(kInstantDeviceID, deviceID);
}

void InstantDeviceID::Init() {
    // The check matters because SetDeviceID overwrites a saved identifier unconditionally.
    if (GetDeviceID().empty()) SetDeviceID();
    // With the instant identifier already saved, SetDeviceID did not run, so this call creates the
    // real one if it is absent.
    GetRealDeviceID();
}

}  // namespace duvuzev
