#pragma once
// The names of the match's eight object pools, made by the "GamePlay" scene; every spawn and
// return names its pool through these.

namespace duvuzev::MatchPools {

inline constexpr const char* kPlayer = "GamePlayPools_Player";
inline constexpr const char* kWeapon = "GamePlayPools_Weapon";
inline constexpr const char* kEffect = "GamePlayPools_Effect";
inline constexpr const char* kEtc = "GamePlayPools_Etc";
inline constexpr const char* kGem = "GamePlayPools_Gem";
inline constexpr const char* kStarPoint = "GamePlayPools_StarPoint";
inline constexpr const char* kHealingKit = "GamePlayPools_HealingKit";
inline constexpr const char* kRandomBox = "GamePlayPools_RandomBox";

}  // namespace duvuzev::MatchPools
