#pragma once
// The status values of one character, the user's or a bot's: rebuilt by every set-up (Init)
// from the status defaults of the master data, the user's eight purchased growth lines and
// the bonuses of the character's own row, in that order. The final values that combat and
// movement use are computed from them on demand; for a bot they carry its profile factor and
// its power rate (read from its bot brain). The damage rule and the heal live here too.
//
// Every product is computed left to right in single precision, in the written order, so the
// values match the balance sheets' own arithmetic.
//
// Lifetime: a component of the pooled character object; the values persist between set-ups
// and only Status_Type_Current_HP changes during a match.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class Player;

class Status : public engine::Component {
public:
    Status();

    engine::Ref<Player> player;
    float Status_Type_ATK = 0;
    float Status_Type_DEF = 0;
    float Status_Type_HP = 0;
    float Status_Type_MoveSpeed = 0;
    float Status_Type_ComboATK_Rate = 0;
    float Status_Type_HPRecovery_Rate = 0;
    float Status_Type_BattleGetGold_Rate = 0;
    float Status_Type_OfflineRewardGold_Min = 0;
    float Status_Type_ATK_Rate = 0;
    float Status_Type_DEF_Rate = 0;
    float Status_Type_HP_Rate = 0;
    float Status_Type_DashDuration = 0;
    float Status_Type_DashSpeed_Rate = 0;
    float Status_Type_DashChargeTime = 0;
    float Status_Type_DashSpeed = 0;
    float Status_Type_AttackDelay = 0;
    float Status_Type_WeaponCount = 0;
    float Status_Type_WeaponCountMax = 0;
    float Status_Type_WeaponAttackDistance = 0;
    float Status_Type_WeaponFlightSpeed = 0;
    float Status_Type_WeaponRecoverySpeed = 0;
    float Status_Type_Current_HP = 0;
    float Status_Type_Current_HP_Rate = 0;
    float Status_Type_Push = 0;
    float Status_Type_Push_Resist = 0;
    int Status_Growth_0_Level = 0;
    int Status_Growth_1_Level = 0;
    int Status_Growth_2_Level = 0;
    int Status_Growth_3_Level = 0;
    int Status_Growth_4_Level = 0;
    int Status_Growth_5_Level = 0;
    int Status_Growth_6_Level = 0;
    int Status_Growth_7_Level = 0;
    std::vector<std::string> statusGrowthKey;

    // The starting value of Status_Type_DashSpeed (the character template's; it has no default
    // row), restored at every set-up so a bonus is never counted twice.
    float dashSpeedTemplateValue = 0;

    // Full set-up for this character (a missing row throws, naming its key).
    void Init(Player& _player);
    void LoadDefaultValues();
    void LoadStatusGrowthLevel();
    void CalculateStatusGrowth();
    float GetStatusGrowthLevelCalculationStatus(int growthIndex, int lv);
    void SetStatusToCharacterPower();
    void AddStatus(std::string_view key, float value);

    float FinalATK() const;
    float FinalATK_Combo() const;
    float FinalDEF() const;
    float FinalHP() const;
    static float BT_Damage(float A_FinalATK, float D_FinalDEF, bool isPassDEF);
    static float BT_Damage_Combo(float A_FinalATK_Combo, float D_FinalDEF, bool isPassDEF);
    float FinalHP_Recovery(float RecoveryKit_Value) const;
    float FinalCurrentHP() const { return Status_Type_Current_HP; }
    float FinalMoveSpeed() const;
    float FinalDashSpeed() const;
    void AddHP(float energy);

    // The growth level field of line i (0..7).
    int& GrowthLevel(int i);
    // The value field that growth line i raises (0..7).
    float& GrowthTarget(int i);

private:
    // F(x): for a bot, v times the profile field, then times the power rate; v for the user.
    float ApplyBotFactor(float v, float MSP_AI_Type_field_value) const;
    bool IsBot() const;
};

}  // namespace duvuzev
