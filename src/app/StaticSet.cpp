/*
 * Holds the process-wide game id and fills in the version fields of the component from the store
 * type that Core's app switch reports. The id goes back to its default through a reset registered
 * at static initialization.
 */
#include "app/StaticSet.h"

#include "app/AppSwitch.h"
#include "app/Core.h"
#include "app/GameUtils.h"
#include "platform/core/Statics.h"

namespace duvuzev {

std::string StaticSet::GameID = StaticSet::kDefaultGameID;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    // IsLog is the engine log's switch, reset with it.
    engine::Statics::registerReset([] { StaticSet::GameID = StaticSet::kDefaultGameID; });
    return true;
}();
}  // namespace

void StaticSet::SetDatas() {
    GameUtils::Log("StaticSet / SetDatas ()");
    Core* core = Core::Instance();
    // Without a core or an app switch the version fields stay as they are.
    if (!core || !core->appSwitch) return;
    switch (core->appSwitch->AppID()) {
    case static_cast<int32_t>(AppSwitch::AppIDType::VEMO_005_Android):
        AppVersion = "0.0.3";
        AppVersionCode = 30;
        break;
    case static_cast<int32_t>(AppSwitch::AppIDType::VEMO_005_iOS):
        AppVersion = "0.0.2";
        AppVersionCode = 20;
        break;
    default:
        break;
    }
}

}  // namespace duvuzev
