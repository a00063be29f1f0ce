/*
 * Routes a sheet's rows to the record type whose kTableName equals the given name and returns the
 * bytes that type's ConvertData produces.
 */
#include "masterdata/MSPDictionarySet.h"

namespace duvuzev {

std::optional<std::vector<uint8_t>> MSPDictionarySet::ConvertData(const MSPRows& saveData, std::string_view name) {
    if (name == MSP_Status_Type::kTableName) return MSP_Status_Type::ConvertData(saveData);
    if (name == MSP_Status_Growth::kTableName) return MSP_Status_Growth::ConvertData(saveData);
    if (name == MSP_Ability_Type::kTableName) return MSP_Ability_Type::ConvertData(saveData);
    if (name == MSP_Character::kTableName) return MSP_Character::ConvertData(saveData);
    if (name == MSP_Item_ETC::kTableName) return MSP_Item_ETC::ConvertData(saveData);
    // The sixth place is reserved and converts nothing.
    if (name == MSP_AI_Type::kTableName) return MSP_AI_Type::ConvertData(saveData);
    if (name == MSP_Game_Base::kTableName) return MSP_Game_Base::ConvertData(saveData);
    if (name == MSP_InGameAction_Type::kTableName) return MSP_InGameAction_Type::ConvertData(saveData);
    // An unknown name is reported by value, while a refused row leaves as an exception, so callers
    // can tell the two apart.
    return std::nullopt;
}

}  // namespace duvuzev
