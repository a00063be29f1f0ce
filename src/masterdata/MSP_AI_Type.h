#pragma once
// One bot profile: factors on a bot's final values; its key contains the bot type's name.
// Table "AI_Type". A new record has null texts and lists and zero numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter;

struct MSP_AI_Type {
    static constexpr std::string_view kTableName = "AI_Type";
    // Length of the record's array in the resource.
    static constexpr int kArrayLength = 13;

    MSPText Key;
    float AI_FinalATK = 0.0f;
    float AI_FinalDEF = 0.0f;
    float AI_FinalHP = 0.0f;
    float AI_FinalATK_Combo = 0.0f;
    float AI_FinalHP_Recovery = 0.0f;
    float AI_FinalMoveSpeed = 0.0f;
    float AI_FinalDashSpeed = 0.0f;
    float AttackSearchArea = 0.0f;
    float ItemSearchArea = 0.0f;
    float DangerPer = 0.0f;
    float DangerFindPer = 0.0f;
    float DashPer = 0.0f;

    bool operator==(const MSP_AI_Type&) const = default;

    // Every field with its array position and its column name, in field order.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit(0, "Key", &MSP_AI_Type::Key);
        visit(1, "AI_FinalATK", &MSP_AI_Type::AI_FinalATK);
        visit(2, "AI_FinalDEF", &MSP_AI_Type::AI_FinalDEF);
        visit(3, "AI_FinalHP", &MSP_AI_Type::AI_FinalHP);
        visit(4, "AI_FinalATK_Combo", &MSP_AI_Type::AI_FinalATK_Combo);
        visit(5, "AI_FinalHP_Recovery", &MSP_AI_Type::AI_FinalHP_Recovery);
        visit(6, "AI_FinalMoveSpeed", &MSP_AI_Type::AI_FinalMoveSpeed);
        visit(7, "AI_FinalDashSpeed", &MSP_AI_Type::AI_FinalDashSpeed);
        visit(8, "AttackSearchArea", &MSP_AI_Type::AttackSearchArea);
        visit(9, "ItemSearchArea", &MSP_AI_Type::ItemSearchArea);
        visit(10, "DangerPer", &MSP_AI_Type::DangerPer);
        visit(11, "DangerFindPer", &MSP_AI_Type::DangerFindPer);
        visit(12, "DashPer", &MSP_AI_Type::DashPer);
    }

    // Spreadsheet rows to the plaintext bytes of the table; raises MSPConvertError.
    static std::vector<uint8_t> ConvertData(const MSPRows& rows);
};

using MSP_AI_TypeFormatter = MSPRecordFormatter<MSP_AI_Type>;

}  // namespace duvuzev
