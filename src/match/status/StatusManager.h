#pragma once
// The menu side of the status values: one app-wide component on the core object that gives
// the status-growth and character screens the value of a growth line at the user's saved
// level and the display text of any status value.
//
// Lifetime: a component of the core object (added by the match's core extension).

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace duvuzev {

class StatusManager : public engine::Component {
public:
    // BaseStatus_Var_0 + LVUpStatus_Var_0 x the saved level (nearest int) of line growthIndex.
    float GetStatusGrowthLevelCalculationStatus(int growthIndex);
    // "3" for a ratio of 1; else the rounded ratio x value followed by "%" ("15%").
    std::string GetStatusUIPercentAndInteger(std::string_view statusTypeKey, float statusVar0);
};

}  // namespace duvuzev
