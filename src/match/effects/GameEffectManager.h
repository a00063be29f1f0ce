#pragma once
// The pooled muzzle flash of every shot and the burst of a giant-form transformation. Both are
// placed under the parking container GamePlay.tempPos where they were made (a flash does not
// follow its shooter), restarted, and returned to their pool by a plain one-shot timer: it
// runs to its end even across a match reset, and it returns the effect only while the effect
// is still the spawn it was started for.
//
// Lifetime: a component of the match scene; the effects belong to their pools.

#include <string>

#include "match/flow/MatchPools.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace duvuzev {

class Player;

class GameEffectManager : public engine::Component {
public:
    static constexpr const char* kWeaponPool = MatchPools::kWeapon;
    static constexpr const char* kEffectPool = MatchPools::kEffect;
    static constexpr double kGunFireSeconds = 1.0;
    static constexpr double kTransformationSeconds = 2.0;

    void PlayGunFire(Player& player);
    void PlayFXTransformation(Player& player);

    // A plain one-shot timer of `seconds` that returns `obj` to `pool` under GamePlay.tempPos,
    // if it is still spawned in the same life (FXPlay or Fx_HitText counts the spawns). `pool`
    // is one of the match's pool names (MatchPools), which live for the program: it is kept as is.
    static void ReturnToPoolAfter(engine::GameObject& obj, const char* pool, double seconds);
    // How many times the pooled effect has been spawned (0 when it counts none).
    static uint64_t SpawnLife(const engine::GameObject& obj);

private:
    engine::GameObject* Show(const char* pool, const char* templateName, const engine::Vec3& position,
                             const engine::Quat& rotation, double seconds);
};

}  // namespace duvuzev
