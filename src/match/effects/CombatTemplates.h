#pragma once
// The fight's resources, made in code, each with its render record: the projectiles (the
// characters' default weapons and the bots' "FX_Projectile_Zombie_01": a Weapon with a trigger
// sphere), the muzzle flashes, the transformation burst, the short hit, pick-up and heal
// effects, the two floating numbers, the corpse "Character_DeadBody_0" and the two giant-form
// models "Drakmor_0" and "Gorvash_0". The match's template registry names them.

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

engine::GameObject* BuildProjectile(engine::Engine& e, const std::string& name);
// A pooled effect by name: the flashes, the burst, the short effects and the two numbers.
engine::GameObject* BuildEffect(engine::Engine& e, const std::string& name);
engine::GameObject* BuildDeadBody(engine::Engine& e);
engine::GameObject* BuildGiantModel(engine::Engine& e, const std::string& name);

}  // namespace duvuzev
