#include "match/flow/MatchPools.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/pool/Pools.h"

namespace duvuzev::MatchPools {

namespace {

struct Warm {
    const char* pool;
    const char* templateName;
    float perCharacter;
};

// Copies kept waiting per character of the match. A hit and its number last about a second and
// come with each shot that lands and each tick of fire or of the zone outside the circle (two a
// character covers the busiest seconds of seeded matches of 20 and 101 characters); a bot's
// flash lasts a second and its projectile a flight; a character raises at most one cloud of
// dust at a time and leaves one body a match (bodies are destroyed at the next set-up).
constexpr Warm kWarm[] = {
    {kEffect, "FX_Hit_01", 2.f},
    {kEffect, "Fx_HitText_Normal", 2.f},
    {kEffect, "Fx_HitText_Combo", 0.25f},
    {kEffect, "FX_GetItem_0", 1.f},
    {kEffect, "FX_Heal_0", 0.25f},
    {kEffect, "FX_MoveDust_01", 1.f},
    {kWeapon, "FX_MuzzleFlare_Zombie_0", 1.5f},
    {kWeapon, "FX_Projectile_Zombie_01", 1.f},
    {kEtc, "Character_DeadBody_0", 1.f},
};

}  // namespace

void WarmPools(engine::Engine& engine, int characters) {
    if (characters <= 0) return;
    engine::Pools& pools = engine::Pools::of(engine);
    for (const Warm& w : kWarm) {
        engine::ObjectPool* pool = pools.find(w.pool);
        if (!pool) continue;
        pool->preload(w.templateName, static_cast<int>(std::ceil(w.perCharacter * static_cast<float>(characters))));
    }
}

}  // namespace duvuzev::MatchPools
