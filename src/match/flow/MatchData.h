#pragma once
// How the match reaches the app-wide services it reads: the master-data store, the user data
// and the device identity of the core hub. Every master-data read of the match goes through the
// checked accessors here, so a missing row or a short list fails the step that needed it with
// the key named (MSPMissingRowError / MSPListIndexError) instead of reading nothing.
//
// Stateless; main thread only.

#include <memory>
#include <string_view>

#include "masterdata/MSPManager.h"

namespace duvuzev {

class UserSecureDataManager;
class InstantDeviceID;

class MatchData {
public:
    // The core's store; throws std::runtime_error when there is no core or no store.
    static MSPManager& Store();
    static UserSecureDataManager& UserData();
    // nullptr when the core has none (the nickname then stays the default).
    static InstantDeviceID* DeviceID();

    // The row, never null (MSPMissingRowError names the key).
    static std::shared_ptr<const MSP_Game_Base> GameBase(std::string_view key) {
        return Store().Require<MSP_Game_Base>(key);
    }
    template <class T>
    static std::shared_ptr<const T> Row(std::string_view key) {
        return Store().Require<T>(key);
    }
    // Element `index` of a list of a row (MSPListIndexError names row and field).
    template <class T>
    static const T& At(const MSPList<T>& list, size_t index, const MSPText& rowKey, std::string_view field) {
        return MSPAt(list, index, rowKey ? std::string_view(*rowKey) : std::string_view("?"), field);
    }
};

}  // namespace duvuzev
