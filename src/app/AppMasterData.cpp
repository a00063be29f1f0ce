/*
 * Finds one parameter row by key, asking the replaceable source function if one is set and the
 * core's store otherwise.
 */
#include "app/AppMasterData.h"

#include <fmt/format.h>

#include "app/Core.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Engine.h"

namespace duvuzev {

namespace {
GameBaseSource& source() {
    // Built on first call, so code running during static initialization can already use it.
    static GameBaseSource s;
    return s;
}
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { source() = nullptr; });
    return true;
}();
}  // namespace

void SetGameBaseSource(GameBaseSource s) { source() = std::move(s); }

std::shared_ptr<const MSP_Game_Base> FindGameBaseRow(std::string_view key) {
    std::shared_ptr<const MSP_Game_Base> row;
    try {
        if (source()) {
            // A set source has the last word: its null is not retried in the core's store.
            row = source()(key);
        } else if (Core* core = Core::Instance(); core && core->mspManager) {
            // Without a core or its store, row stays null and is logged below as missing.
            row = core->mspManager->GetDataList_Game_Base(key);
        }
    } catch (const std::exception& e) {
        engine::log().fault("master data", fmt::format("row \"{}\": {}", key, e.what()));
        // Returning here keeps a failed read from being logged a second time as a missing row.
        return nullptr;
    }
    if (!row) engine::log().fault("master data", fmt::format("no row \"{}\"", key));
    return row;
}

}  // namespace duvuzev
