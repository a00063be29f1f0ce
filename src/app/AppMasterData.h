#pragma once
// The app foundation reads master data only here: generic parameter rows ("Game_Base_...") of
// the core's master-data store. A row that is missing, or a table that cannot be read, gives
// nullptr and a line on the always-on sink; nothing is thrown to the caller.
// Tests give their own rows with SetGameBaseSource (reset with every engine).

#include <functional>
#include <memory>
#include <string_view>

#include "masterdata/MSP_Game_Base.h"

namespace duvuzev {

using GameBaseSource = std::function<std::shared_ptr<const MSP_Game_Base>(std::string_view key)>;

std::shared_ptr<const MSP_Game_Base> FindGameBaseRow(std::string_view key);
// An empty source restores the core's store.
void SetGameBaseSource(GameBaseSource source);

}  // namespace duvuzev
