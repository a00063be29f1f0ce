/*
 * Looks the core up afresh on each call and keeps no pointer, so the answer follows the core of
 * the moment. Store and UserData throw when something is absent, while DeviceID leaves the null
 * test to its caller.
 */
#include "match/flow/MatchData.h"

#include <stdexcept>

#include "app/Core.h"
#include "app/InstantDeviceID.h"
#include "app/UserSecureDataManager.h"

namespace duvuzev {

MSPManager& MatchData::Store() {
    Core* core = Core::Instance();
    if (!core || !core->mspManager) throw std::runtime_error("MatchData / no master-data store on the core");
    return *core->mspManager;
}

UserSecureDataManager& MatchData::UserData() {
    Core* core = Core::Instance();
    if (!core || !core->userSecureDataManager) throw std::runtime_error("MatchData / no user data on the core");
    return *core->userSecureDataManager;
}

InstantDeviceID* MatchData::DeviceID() {
    Core* core = Core::Instance();
    return core ? core->instantDeviceID.get() : nullptr;
}

}  // namespace duvuzev
