#pragma once
// One in-match power-up action (the giant forms and the gold power-up).
// Table "InGameAction_Type". A new record has null texts and lists and zero numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter;

struct MSP_InGameAction_Type {
    static constexpr std::string_view kTableName = "InGameAction_Type";
    // Length of the record's array in the resource.
    static constexpr int kArrayLength = 9;

    MSPText Key;
    float Duration = 0.0f;
    int32_t UseCount = 0;
    MSPTextList StatusType;
    MSPFloatList BaseStatus_Var_0;
    MSPFloatList BaseStatus_Var_1;
    MSPText GetItem_ETC;
    MSPIntList GetItem_ETC_Count;
    float CharacterSize_Rate = 0.0f;

    bool operator==(const MSP_InGameAction_Type&) const = default;

    // Every field with its array position and its column name, in field order.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit(0, "Key", &MSP_InGameAction_Type::Key);
        visit(1, "Duration", &MSP_InGameAction_Type::Duration);
        visit(2, "UseCount", &MSP_InGameAction_Type::UseCount);
        visit(3, "StatusType", &MSP_InGameAction_Type::StatusType);
        visit(4, "BaseStatus_Var_0", &MSP_InGameAction_Type::BaseStatus_Var_0);
        visit(5, "BaseStatus_Var_1", &MSP_InGameAction_Type::BaseStatus_Var_1);
        visit(6, "GetItem_ETC", &MSP_InGameAction_Type::GetItem_ETC);
        visit(7, "GetItem_ETC_Count", &MSP_InGameAction_Type::GetItem_ETC_Count);
        visit(8, "CharacterSize_Rate", &MSP_InGameAction_Type::CharacterSize_Rate);
    }

    // Spreadsheet rows to the plaintext bytes of the table; raises MSPConvertError.
    static std::vector<uint8_t> ConvertData(const MSPRows& rows);
};

using MSP_InGameAction_TypeFormatter = MSPRecordFormatter<MSP_InGameAction_Type>;

}  // namespace duvuzev
