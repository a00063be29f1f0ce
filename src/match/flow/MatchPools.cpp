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

// Timer cells made ahead per character (its zone damage, fire, recovery and death timers; a
// bot's aim, attack, path and neighbour checks), beside one for each copy made ahead (its return).
constexpr size_t kTimersPerCharacter = 8;

}  // namespace

void WarmPools(engine::Engine& engine, int characters) {
    if (characters <= 0) return;
    engine::Pools& pools = engine::Pools::of(engine);
    size_t copies = 0;
    for (const Warm& w : kWarm) {
        engine::ObjectPool* pool = pools.find(w.pool);
        if (!pool) continue;
        const int count = static_cast<int>(std::ceil(w.perCharacter * static_cast<float>(characters)));
        pool->preload(w.templateName, count);
        copies += static_cast<size_t>(count);
    }
    engine.timers().reserve(copies + kTimersPerCharacter * static_cast<size_t>(characters));
}

}  // namespace duvuzev::MatchPools
