#pragma once
// One status kind: its display rule and the value every player starts from.
// Table "Status_Type". A new record has null texts and lists and zero numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter;

struct MSP_Status_Type {
    static constexpr std::string_view kTableName = "Status_Type";
    // Length of the record's array in the resource.
    static constexpr int kArrayLength = 7;

    MSPText Key;
    int32_t UIMultiplicationRatio = 0;
    int32_t RoundingDigit = 0;
    MSPIntList UseVar;
    int32_t OptionType = 0;
    MSPText SimpleText_Key;
    float DefaultStatus = 0.0f;

    bool operator==(const MSP_Status_Type&) const = default;

    // Every field with its array position and its column name, in field order.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit(0, "Key", &MSP_Status_Type::Key);
        visit(1, "UIMultiplicationRatio", &MSP_Status_Type::UIMultiplicationRatio);
        visit(2, "RoundingDigit", &MSP_Status_Type::RoundingDigit);
        visit(3, "UseVar", &MSP_Status_Type::UseVar);
        visit(4, "OptionType", &MSP_Status_Type::OptionType);
        visit(5, "SimpleText_Key", &MSP_Status_Type::SimpleText_Key);
        visit(6, "DefaultStatus", &MSP_Status_Type::DefaultStatus);
    }

    // Spreadsheet rows to the plaintext bytes of the table; raises MSPConvertError.
    static std::vector<uint8_t> ConvertData(const MSPRows& rows);
};

using MSP_Status_TypeFormatter = MSPRecordFormatter<MSP_Status_Type>;

}  // namespace duvuzev
