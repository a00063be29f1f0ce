#pragma once
// Authoring-side container of one table per place, in the resource order of the set;
// the sixth place is reserved and holds nothing. A new set has every table null.
// Also the converter's entry point: ConvertData picks the table kind by name.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPTable.h"
#include "masterdata/MSP_AI_Type.h"
#include "masterdata/MSP_Ability_Type.h"
#include "masterdata/MSP_Character.h"
#include "masterdata/MSP_Game_Base.h"
#include "masterdata/MSP_InGameAction_Type.h"
#include "masterdata/MSP_Item_ETC.h"
#include "masterdata/MSP_Status_Growth.h"
#include "masterdata/MSP_Status_Type.h"

namespace duvuzev {

struct MSPDictionarySet {
    std::shared_ptr<MSPTable<MSP_Status_Type>> MSP_Status_Type_Dictionary;
    std::shared_ptr<MSPTable<MSP_Status_Growth>> MSP_Status_Growth_Dictionary;
    std::shared_ptr<MSPTable<MSP_Ability_Type>> MSP_Ability_Type_Dictionary;
    std::shared_ptr<MSPTable<MSP_Character>> MSP_Character_Dictionary;
    std::shared_ptr<MSPTable<MSP_Item_ETC>> MSP_Item_ETC_Dictionary;
    // Place 5 is reserved.
    std::shared_ptr<MSPTable<MSP_AI_Type>> MSP_AI_Type_Dictionary;
    std::shared_ptr<MSPTable<MSP_Game_Base>> MSP_Game_Base_Dictionary;
    std::shared_ptr<MSPTable<MSP_InGameAction_Type>> MSP_InGameAction_Type_Dictionary;

    // The rows of the sheet `name` (an exact, case-sensitive table name) as the plaintext
    // bytes of its resource; nullopt for a name that is no table. Raises MSPConvertError
    // when a row breaks the cell rules.
    static std::optional<std::vector<uint8_t>> ConvertData(const MSPRows& saveData, std::string_view name);
};

}  // namespace duvuzev
