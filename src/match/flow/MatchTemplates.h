#pragma once
// The match's resource templates, made in code: the character template "Player", the
// character models ("3D/Characters/<key>"), the map "3D/BG/BG_1/BG_1", the exit ship, the
// fire patch, the running dust, the corpse, the pick-ups (match/items/ItemTemplates) and the
// shells of the projectiles and short effects. Every visible object carries a render
// record (primitive and colour), so a window can draw the match.

#include <string_view>

namespace engine {
class Animator;
class ProceduralMotion;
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
// The drawn motion of a character model's "Body" from that animator: run, dash and recoil;
// `weight` above 1 for the heavier giant forms.
engine::ProceduralMotion& addCharacterMotion(engine::GameObject& body, float weight);

// Sizes of the map, which the zone, the spawn disc and the fire patches must fit inside.
inline constexpr float kArenaHalfSize = 165.f;

// The scale of the match as seen from the follow camera. The camera stands 80 to 120 units
// away and the name bars float 190 to 265 canvas units above a character's feet, so a
// character is as tall as a third of the screen: 9 units under a narrow lens. The models are
// laid out at 2 units tall and scaled up by kModelScale; the capsule is the model's.
inline constexpr float kModelScale = 4.5f;
inline constexpr float kCharacterHeight = 2.f * kModelScale;
inline constexpr float kCharacterRadius = 0.5f * kModelScale;
// Vertical field of view of the follow camera, in degrees: at every size level's camera
// distance the head stays just under its bar, and a weapon's 12-unit flight stays on screen.
inline constexpr float kFollowCameraFieldOfView = 14.5f;

}  // namespace duvuzev
