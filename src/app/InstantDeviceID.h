#pragma once
// Who this installation is: the device identifier (sent with analytics and cross-promotion),
// the nickname the player types, and a numeric user id. Kept in the identity file
// "wviWxztIio.es" of the save-file service (apart from the user data); every change is written
// to storage at once. File failures are swallowed: a read leaves the value as it was, a write
// leaves only the cached value.
//
// On this desktop the device identifier is a random 128-bit identifier (32 hex digits) made on
// first use and kept in the identity file; the machine's own id is never read.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace duvuzev {

class InstantDeviceID : public engine::Component {
public:
    static constexpr const char* kFileName = "wviWxztIio.es";
    static constexpr const char* kDefaultNickName = "NoName";

    const std::string& GetRealDeviceID();
    std::string GetNickName();
    void SetNickName(std::string_view id);
    int32_t GetUniqueID();
    void SetUniqueID(int32_t id);

    void Init();
    std::string GetDeviceID();
    void SetDeviceID();

    void onCreate() override;

    // A new random device identifier of this platform.
    static std::string MakePlatformDeviceIdentifier();

private:
    void store(std::string_view key, std::string_view value);

    std::map<std::string, std::string, std::less<>> bufferData;
    std::string deviceID;
    std::string realDeviceID;
    const std::string savePath = kFileName;
    int32_t temporaryUniqueID = -1;
};

}  // namespace duvuzev
