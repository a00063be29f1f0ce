#pragma once
// The names of the match's eight object pools, made by the "GamePlay" scene; every spawn and
// return names its pool through these.

namespace engine {
class Engine;
}

namespace duvuzev::MatchPools {

inline constexpr const char* kPlayer = "GamePlayPools_Player";
inline constexpr const char* kWeapon = "GamePlayPools_Weapon";
inline constexpr const char* kEffect = "GamePlayPools_Effect";
inline constexpr const char* kEtc = "GamePlayPools_Etc";
inline constexpr const char* kGem = "GamePlayPools_Gem";
inline constexpr const char* kStarPoint = "GamePlayPools_StarPoint";
inline constexpr const char* kHealingKit = "GamePlayPools_HealingKit";
inline constexpr const char* kRandomBox = "GamePlayPools_RandomBox";

// Makes copies ahead, at a preparation, of the templates a running match takes again and again
// and keeps out for a second or so (hits, hit numbers, flashes, projectiles, pick-up sparks,
// running dust, bodies), so that a fight takes them from their pools instead of building them
// mid-frame. The counts scale with the `characters` of the match; copies already waiting
// count, so a later preparation makes only what the last match used up (the bodies).
void WarmPools(engine::Engine& engine, int characters);

}  // namespace duvuzev::MatchPools
