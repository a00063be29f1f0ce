#pragma once
// One growth line the user raises with gold: its value per level and its price parameters.
// Table "Status_Growth". A new record has null texts and lists and zero numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter;

struct MSP_Status_Growth {
    static constexpr std::string_view kTableName = "Status_Growth";
    // Length of the record's array in the resource.
    static constexpr int kArrayLength = 17;

    MSPText Key;
    int32_t UIArray = 0;
    MSPText StatusType;
    int32_t StartLV = 0;
    int32_t MaxLV = 0;
    float BaseStatus_Var_0 = 0.0f;
    float BaseStatus_Var_1 = 0.0f;
    float LVUpStatus_Var_0 = 0.0f;
    float LVUpStatus_Var_1 = 0.0f;
    float MaxStatus_Var_0 = 0.0f;
    float MaxStatus_Var_1 = 0.0f;
    float LVUpUseGold_Var_0 = 0.0f;
    float LVUpUseGold_Var_1 = 0.0f;
    float LVUpUseGold_Var_2 = 0.0f;
    float LVUpUseGold_Var_3 = 0.0f;
    MSPText NameText_Key;
    MSPText DescriptionText_Key;

    bool operator==(const MSP_Status_Growth&) const = default;

    // Every field with its array position and its column name, in field order.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit(0, "Key", &MSP_Status_Growth::Key);
        visit(1, "UIArray", &MSP_Status_Growth::UIArray);
        visit(2, "StatusType", &MSP_Status_Growth::StatusType);
        visit(3, "StartLV", &MSP_Status_Growth::StartLV);
        visit(4, "MaxLV", &MSP_Status_Growth::MaxLV);
        visit(5, "BaseStatus_Var_0", &MSP_Status_Growth::BaseStatus_Var_0);
        visit(6, "BaseStatus_Var_1", &MSP_Status_Growth::BaseStatus_Var_1);
        visit(7, "LVUpStatus_Var_0", &MSP_Status_Growth::LVUpStatus_Var_0);
        visit(8, "LVUpStatus_Var_1", &MSP_Status_Growth::LVUpStatus_Var_1);
        visit(9, "MaxStatus_Var_0", &MSP_Status_Growth::MaxStatus_Var_0);
        visit(10, "MaxStatus_Var_1", &MSP_Status_Growth::MaxStatus_Var_1);
        visit(11, "LVUpUseGold_Var_0", &MSP_Status_Growth::LVUpUseGold_Var_0);
        visit(12, "LVUpUseGold_Var_1", &MSP_Status_Growth::LVUpUseGold_Var_1);
        visit(13, "LVUpUseGold_Var_2", &MSP_Status_Growth::LVUpUseGold_Var_2);
        visit(14, "LVUpUseGold_Var_3", &MSP_Status_Growth::LVUpUseGold_Var_3);
        visit(15, "NameText_Key", &MSP_Status_Growth::NameText_Key);
        visit(16, "DescriptionText_Key", &MSP_Status_Growth::DescriptionText_Key);
    }

    // Spreadsheet rows to the plaintext bytes of the table; raises MSPConvertError.
    static std::vector<uint8_t> ConvertData(const MSPRows& rows);
};

using MSP_Status_GrowthFormatter = MSPRecordFormatter<MSP_Status_Growth>;

}  // namespace duvuzev
