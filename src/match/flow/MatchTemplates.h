#pragma once
// The match's resource templates, made in code: the character template "Player", the
// character models ("3D/Characters/<key>"), the map "3D/BG/BG_1/BG_1", the exit ship, the
// fire patch, the running dust, the corpse, the pick-ups (match/items/ItemTemplates) and the
// shells of the projectiles and short effects. Every visible object carries a render
// record (primitive and colour), so a window can draw the match.

#include <string_view>

namespace engine {
class Animator;
class Engine;
class GameObject;
}

namespace duvuzev {

// Registers every template whose path does not depend on master data (the 42 bot models
// "Character_0" ... "Character_41" among them). Templates already registered are kept.
void registerMatchTemplates(engine::Engine& engine);
// A character model template under "3D/Characters/<key>" (kept when it exists).
void registerCharacterModel(engine::Engine& engine, std::string_view key);
// A projectile shell "Weapons/<name>" for the pool of projectiles (kept when it exists).
void registerWeaponShell(engine::Engine& engine, std::string_view name);

// The animator of every character model, on its "Body": the movement and dash flags, the idle
// and death triggers, the attack speed, Idle and Run on the base layer and Attack_01 on the
// layer whose index is the object layer "Upperbody".
engine::Animator& addCharacterAnimator(engine::GameObject& body);

// Sizes of the map, which the zone, the spawn disc and the fire patches must fit inside.
inline constexpr float kArenaHalfSize = 165.f;

}  // namespace duvuzev
