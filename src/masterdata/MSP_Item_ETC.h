#pragma once
// One currency item. Its resource array keeps five empty places (2-6) before NameText_Key.
// Table "Item_ETC". A new record has null texts and lists and zero numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter;

struct MSP_Item_ETC {
    static constexpr std::string_view kTableName = "Item_ETC";
    // Length of the record's array in the resource.
    static constexpr int kArrayLength = 10;

    MSPText Key;
    int32_t Item_ETC_Type = 0;
    MSPText NameText_Key;
    MSPText DescriptionText_Key;
    MSPText Icon;

    bool operator==(const MSP_Item_ETC&) const = default;

    // Every field with its array position and its column name, in field order.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit(0, "Key", &MSP_Item_ETC::Key);
        visit(1, "Item_ETC_Type", &MSP_Item_ETC::Item_ETC_Type);
        visit(7, "NameText_Key", &MSP_Item_ETC::NameText_Key);
        visit(8, "DescriptionText_Key", &MSP_Item_ETC::DescriptionText_Key);
        visit(9, "Icon", &MSP_Item_ETC::Icon);
    }

    // Spreadsheet rows to the plaintext bytes of the table; raises MSPConvertError.
    static std::vector<uint8_t> ConvertData(const MSPRows& rows);
};

using MSP_Item_ETCFormatter = MSPRecordFormatter<MSP_Item_ETC>;

}  // namespace duvuzev
