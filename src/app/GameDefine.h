#pragma once
// The shared enumerations of the game. The name of a value is also a key: of its master-data
// row ("Status_Growth_3"), of its user-data entry ("UserStatusGrowthLevel_Status_Growth_3"), or
// the text a search looks for ("Attacker" in the bot profiles), so names never change.

#include <cstdint>
#include <optional>
#include <string_view>

namespace duvuzev {

class GameDefine {
public:
    enum class StatusType : int32_t {
        Status_Type_ATK = 0,
        Status_Type_DEF = 1,
        Status_Type_HP = 2,
        Status_Type_MoveSpeed = 3,
        Status_Type_ComboATK_Rate = 4,
        Status_Type_HPRecovery_Rate = 5,
        Status_Type_BattleGetGold_Rate = 6,
        Status_Type_OfflineRewardGold_Min = 7,
        Status_Type_ATK_Rate = 8,
        Status_Type_DEF_Rate = 9,
        Status_Type_HP_Rate = 10,
        Status_Type_DashDuration = 11,
        Status_Type_DashSpeed_Rate = 12,
        Status_Type_DashChargeTime = 13,
        Status_Type_AttackDelay = 14,
        Status_Type_WeaponCount = 15,
        Status_Type_WeaponAttackDistance = 16,
        Status_Type_WeaponFlightSpeed = 17,
        Status_Type_WeaponRecoverySpeed = 18,
        Status_Type_Current_HP = 19,
        Status_Type_Current_HP_Rate = 20,
        Status_Type_Push = 21,
    };
    static constexpr int32_t kStatusTypeCount = 22;

    enum class StatusGrowth : int32_t {
        Status_Growth_0 = 0,
        Status_Growth_1 = 1,
        Status_Growth_2 = 2,
        Status_Growth_3 = 3,
        Status_Growth_4 = 4,
        Status_Growth_5 = 5,
        Status_Growth_6 = 6,
        Status_Growth_7 = 7,
    };
    static constexpr int32_t kStatusGrowthCount = 8;

    enum class PlayerType : int32_t { None = 0, Player = 1, OtherPlayer = 2, AI = 3 };
    enum class WeaponState : int32_t { Ready = 0, Attack = 1, Reload = 2 };
    enum class AIType : int32_t { None = 0, Attacker = 1, Defender = 2, Collector = 3 };

    enum class GemType : int32_t { Gem_0 = 0, Gem_1 = 1, Gem_2 = 2, Gem_3 = 3, Gem_4 = 4, Gem_5 = 5 };
    static constexpr int32_t kGemTypeCount = 6;
    enum class StarPointType : int32_t { StarPoint_0 = 0 };
    enum class HealingKitType : int32_t { HealingKit_0 = 0 };
    enum class RandomBoxType : int32_t { RandomBox_0 = 0 };

    // The value's name; "" for a number outside the enumeration.
    static std::string_view Name(StatusType v);
    static std::string_view Name(StatusGrowth v);
    static std::string_view Name(PlayerType v);
    static std::string_view Name(WeaponState v);
    static std::string_view Name(AIType v);
    static std::string_view Name(GemType v);
    static std::string_view Name(StarPointType v);
    static std::string_view Name(HealingKitType v);
    static std::string_view Name(RandomBoxType v);

    static std::optional<StatusType> ParseStatusType(std::string_view name);
    static std::optional<StatusGrowth> ParseStatusGrowth(std::string_view name);
};

}  // namespace duvuzev
