#pragma once
// One playable character: how it is obtained, its model, bonuses and weapon.
// Table "Character". A new record has null texts and lists and zero numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter;

struct MSP_Character {
    static constexpr std::string_view kTableName = "Character";
    // Length of the record's array in the resource.
    static constexpr int kArrayLength = 11;

    MSPText Key;
    int32_t UIArray = 0;
    int32_t GetType = 0;
    float GetType_Var0 = 0.0f;
    MSPText ModelKeys;
    MSPTextList StatusType;
    MSPFloatList BaseStatus_Var_0;
    MSPFloatList BaseStatus_Var_1;
    MSPText NameText_Key;
    MSPText Icon;
    MSPText DefaultWeapon;

    bool operator==(const MSP_Character&) const = default;

    // Every field with its array position and its column name, in field order.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit(0, "Key", &MSP_Character::Key);
        visit(1, "UIArray", &MSP_Character::UIArray);
        visit(2, "GetType", &MSP_Character::GetType);
        visit(3, "GetType_Var0", &MSP_Character::GetType_Var0);
        visit(4, "ModelKeys", &MSP_Character::ModelKeys);
        visit(5, "StatusType", &MSP_Character::StatusType);
        visit(6, "BaseStatus_Var_0", &MSP_Character::BaseStatus_Var_0);
        visit(7, "BaseStatus_Var_1", &MSP_Character::BaseStatus_Var_1);
        visit(8, "NameText_Key", &MSP_Character::NameText_Key);
        visit(9, "Icon", &MSP_Character::Icon);
        visit(10, "DefaultWeapon", &MSP_Character::DefaultWeapon);
    }

    // Spreadsheet rows to the plaintext bytes of the table; raises MSPConvertError.
    static std::vector<uint8_t> ConvertData(const MSPRows& rows);
};

using MSP_CharacterFormatter = MSPRecordFormatter<MSP_Character>;

}  // namespace duvuzev
