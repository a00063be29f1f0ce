#pragma once
// A generic parameter row: two slots of each kind; each named row gives the slots it uses their meaning.
// Table "Game_Base". A new record has null texts and lists and zero numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter;

struct MSP_Game_Base {
    static constexpr std::string_view kTableName = "Game_Base";
    // Length of the record's array in the resource.
    static constexpr int kArrayLength = 13;

    MSPText Key;
    int32_t Var_int_0 = 0;
    MSPIntList Var_list_int_0;
    float Var_float_0 = 0.0f;
    MSPFloatList Var_list_float_0;
    MSPText Var_string_0;
    MSPTextList Var_list_string_0;
    int32_t Var_int_1 = 0;
    MSPIntList Var_list_int_1;
    float Var_float_1 = 0.0f;
    MSPFloatList Var_list_float_1;
    MSPText Var_string_1;
    MSPTextList Var_list_string_1;

    bool operator==(const MSP_Game_Base&) const = default;

    // Every field with its array position and its column name, in field order.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit(0, "Key", &MSP_Game_Base::Key);
        visit(1, "Var_int_0", &MSP_Game_Base::Var_int_0);
        visit(2, "Var_list_int_0", &MSP_Game_Base::Var_list_int_0);
        visit(3, "Var_float_0", &MSP_Game_Base::Var_float_0);
        visit(4, "Var_list_float_0", &MSP_Game_Base::Var_list_float_0);
        visit(5, "Var_string_0", &MSP_Game_Base::Var_string_0);
        visit(6, "Var_list_string_0", &MSP_Game_Base::Var_list_string_0);
        visit(7, "Var_int_1", &MSP_Game_Base::Var_int_1);
        visit(8, "Var_list_int_1", &MSP_Game_Base::Var_list_int_1);
        visit(9, "Var_float_1", &MSP_Game_Base::Var_float_1);
        visit(10, "Var_list_float_1", &MSP_Game_Base::Var_list_float_1);
        visit(11, "Var_string_1", &MSP_Game_Base::Var_string_1);
        visit(12, "Var_list_string_1", &MSP_Game_Base::Var_list_string_1);
    }

    // Spreadsheet rows to the plaintext bytes of the table; raises MSPConvertError.
    static std::vector<uint8_t> ConvertData(const MSPRows& rows);
};

using MSP_Game_BaseFormatter = MSPRecordFormatter<MSP_Game_Base>;

}  // namespace duvuzev
