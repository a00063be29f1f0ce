/*
 * Computes a growth line's value at the saved level and turns status values into display text,
 * reading the master data afresh on each call and keeping no state.
 */
#include "match/status/StatusManager.h"

#include <cmath>
#include <vector>

#include "app/GameDefine.h"
#include "app/GameUtils.h"
#include "app/NumberFormat.h"
#include "app/UserSecureDataManager.h"
#include "match/flow/MatchData.h"

namespace duvuzev {

float StatusManager::GetStatusGrowthLevelCalculationStatus(int growthIndex) {
    std::vector<std::string> keys;
    for (int i = 0; i < GameDefine::kStatusGrowthCount; ++i)
        keys.emplace_back(GameDefine::Name(static_cast<GameDefine::StatusGrowth>(i)));
    // The key list follows enum order, and at() throws on an index outside it before the saved
    // level is read.
    auto row = MatchData::Row<MSP_Status_Growth>(keys.at(static_cast<size_t>(growthIndex)));
    float saved = MatchData::UserData().GetStatusGrowthLevel(growthIndex, 0);
    // Rounded rather than truncated, so a stored 2.9999 counts as level 3; with a base of 10 and 2
    // per level that gives 16.
    int lv = static_cast<int>(std::nearbyint(saved));
    return row->BaseStatus_Var_0 + row->LVUpStatus_Var_0 * static_cast<float>(lv);
}

std::string StatusManager::GetStatusUIPercentAndInteger(std::string_view statusTypeKey, float statusVar0) {
    auto row = MatchData::Row<MSP_Status_Type>(statusTypeKey);
    // A ratio of 1 skips the rounding digit as well as the percent sign.
    if (row->UIMultiplicationRatio == 1) return numfmt::toText(statusVar0);
    float scaled = static_cast<float>(row->UIMultiplicationRatio) * statusVar0;
    return GameUtils::StringSum(numfmt::toText(GameUtils::FloatRound(scaled, row->RoundingDigit)), "%");
}

}  // namespace duvuzev
