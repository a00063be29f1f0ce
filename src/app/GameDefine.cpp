/*
 * Turns enumeration values into their key texts and, for the two status enumerations, texts back
 * into values. Both directions share one table per enumeration, where the position of a name is
 * the numeric value of its enumerator. The returned views point at string literals, so they stay
 * valid for the whole run.
 */
#include "app/GameDefine.h"

#include <array>

namespace duvuzev {

namespace {

// Order must follow StatusType exactly: index 6 answers for the value 6. A surplus name does not
// compile, but a missing one leaves an empty view at the end.
constexpr std::array<std::string_view, GameDefine::kStatusTypeCount> kStatusTypeNames = {
    "Status_Type_ATK",
    "Status_Type_DEF",
    "Status_Type_HP",
    "Status_Type_MoveSpeed",
    "Status_Type_ComboATK_Rate",
    "Status_Type_HPRecovery_Rate",
    "Status_Type_BattleGetGold_Rate",
    "Status_Type_OfflineRewardGold_Min",
    "Status_Type_ATK_Rate",
    "Status_Type_DEF_Rate",
    "Status_Type_HP_Rate",
    "Status_Type_DashDuration",
    "Status_Type_DashSpeed_Rate",
    "Status_Type_DashChargeTime",
    "Status_Type_AttackDelay",
    "Status_Type_WeaponCount",
    "Status_Type_WeaponAttackDistance",
    "Status_Type_WeaponFlightSpeed",
    "Status_Type_WeaponRecoverySpeed",
    "Status_Type_Current_HP",
    "Status_Type_Current_HP_Rate",
    "Status_Type_Push",
};

constexpr std::array<std::string_view, GameDefine::kStatusGrowthCount> kStatusGrowthNames = {
    "Status_Growth_0", "Status_Growth_1", "Status_Growth_2", "Status_Growth_3",
    "Status_Growth_4", "Status_Growth_5", "Status_Growth_6", "Status_Growth_7",
};

// The sign is tested before the cast, since -1 as size_t would be a huge index. With 22 names, 21
// gives the last one, while 22 and -1 give an empty view.
template <size_t N>
std::string_view nameAt(const std::array<std::string_view, N>& names, int32_t v) {
    return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : std::string_view();
}

// Exact, case-sensitive search from the front. Casting the index to E is right only while the
// enumeration counts up from 0 without gaps: "Status_Growth_3" matches at index 3 and becomes the
// value 3.
template <class E, size_t N>
std::optional<E> parseIn(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string_view GameDefine::Name(StatusType v) { return nameAt(kStatusTypeNames, static_cast<int32_t>(v)); }
std::string_view GameDefine::Name(StatusGrowth v) { return nameAt(kStatusGrowthNames, static_cast<int32_t>(v)); }

// The small enumerations keep their table inside the function, because nothing parses them back.
std::string_view GameDefine::Name(PlayerType v) {
    static constexpr std::array<std::string_view, 4> names = {"None", "Player", "OtherPlayer", "AI"};
    return nameAt(names, static_cast<int32_t>(v));
}

std::string_view GameDefine::Name(WeaponState v) {
    static constexpr std::array<std::string_view, 3> names = {"Ready", "Attack", "Reload"};
    return nameAt(names, static_cast<int32_t>(v));
}

std::string_view GameDefine::Name(AIType v) {
    static constexpr std::array<std::string_view, 4> names = {"None", "Attacker", "Defender", "Collector"};
    return nameAt(names, static_cast<int32_t>(v));
}

std::string_view GameDefine::Name(GemType v) {
    static constexpr std::array<std::string_view, kGemTypeCount> names = {"Gem_0", "Gem_1", "Gem_2",
                                                                          "Gem_3", "Gem_4", "Gem_5"};
    return nameAt(names, static_cast<int32_t>(v));
}

std::string_view GameDefine::Name(StarPointType v) { return v == StarPointType::StarPoint_0 ? "StarPoint_0" : ""; }
std::string_view GameDefine::Name(HealingKitType v) { return v == HealingKitType::HealingKit_0 ? "HealingKit_0" : ""; }
std::string_view GameDefine::Name(RandomBoxType v) { return v == RandomBoxType::RandomBox_0 ? "RandomBox_0" : ""; }

std::optional<GameDefine::StatusType> GameDefine::ParseStatusType(std::string_view name) {
    return parseIn<StatusType>(kStatusTypeNames, name);
}

std::optional<GameDefine::StatusGrowth> GameDefine::ParseStatusGrowth(std::string_view name) {
    return parseIn<StatusGrowth>(kStatusGrowthNames, name);
}

}  // namespace duvuzev
