#pragma once
// An ability: convertible and serializable, but the store never loads it.
// Table "Ability_Type". A new record has null texts and lists and zero numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter;

struct MSP_Ability_Type {
    static constexpr std::string_view kTableName = "Ability_Type";
    // Length of the record's array in the resource.
    static constexpr int kArrayLength = 10;

    MSPText Key;
    int32_t AbilityAction_Type = 0;
    int32_t AppearControlRate = 0;
    int32_t MaxGetCount = 0;
    MSPTextList StatusType;
    MSPFloatList BaseStatus_Var_0;
    MSPFloatList BaseStatus_Var_1;
    MSPText NameText_Key;
    MSPText DescriptionText_Key;
    MSPText Icon;

    bool operator==(const MSP_Ability_Type&) const = default;

    // Every field with its array position and its column name, in field order.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit(0, "Key", &MSP_Ability_Type::Key);
        visit(1, "AbilityAction_Type", &MSP_Ability_Type::AbilityAction_Type);
        visit(2, "AppearControlRate", &MSP_Ability_Type::AppearControlRate);
        visit(3, "MaxGetCount", &MSP_Ability_Type::MaxGetCount);
        visit(4, "StatusType", &MSP_Ability_Type::StatusType);
        visit(5, "BaseStatus_Var_0", &MSP_Ability_Type::BaseStatus_Var_0);
        visit(6, "BaseStatus_Var_1", &MSP_Ability_Type::BaseStatus_Var_1);
        visit(7, "NameText_Key", &MSP_Ability_Type::NameText_Key);
        visit(8, "DescriptionText_Key", &MSP_Ability_Type::DescriptionText_Key);
        visit(9, "Icon", &MSP_Ability_Type::Icon);
    }

    // Spreadsheet rows to the plaintext bytes of the table; raises MSPConvertError.
    static std::vector<uint8_t> ConvertData(const MSPRows& rows);
};

using MSP_Ability_TypeFormatter = MSPRecordFormatter<MSP_Ability_Type>;

}  // namespace duvuzev
