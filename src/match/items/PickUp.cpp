/*
 * Holds the steps the pick-up components share from touch to disappearance. A component starts the
 * vanish timer when enabled, asks Taker who touched it, and ends with Return; the timer ends in
 * the same Return when the item lies outside the safe circle. The helpers keep no state and look
 * up the zone, pools and sound manager at each call.
 */
#include "match/items/PickUp.h"

#include <cmath>

#include "app/Core.h"
#include "app/GameSoundManager.h"
#include "match/flow/GamePlay.h"
#include "match/player/Player.h"
#include "match/zone/Zone.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

Player* PickUp::Taker(engine::Collider& other) {
    Player* p = other.gameObject().getComponent<Player>();
    return p && !p->isDead ? p : nullptr;
}

void PickUp::Return(engine::GameObject& item, const char* pool) {
    engine::GameObject* park = GamePlay::Find(&GamePlay::tempPos);
    engine::ObjectPool* p = engine::Pools::of(item.engine()).find(pool);
    // An item the pool no longer counts as spawned must not be despawned again, so it takes the
    // plain path below.
    if (p && p->isSpawned(item)) {
        p->despawn(item, park);
        return;
    }
    // Not the pool's (a test's own object): out of its container all the same.
    if (park) item.setParent(park, true);
    item.setActive(false);
}

bool PickUp::OutsideCurrentZone(const engine::Vec3& p) {
    Zone* z = Zone::Instance();
    // Without a zone nothing counts as outside, so pick-ups stay.
    if (!z) return false;
    // Height is ignored: offsets of 3 and 4 give a distance of 5.
    const float dx = p.x - z->CurrentSafeZone.Position.x, dz = p.z - z->CurrentSafeZone.Position.z;
    return std::sqrt(dx * dx + dz * dz) > z->CurrentSafeZone.Radius;
}

engine::Subscription PickUp::StartVanishTimer(engine::Component& self, const char* pool) {
    engine::ObjectRef obj(&self.gameObject());
    return self.engine().timers().interval(
        kVanishPeriod,
        [obj, pool](int64_t) {
            engine::GameObject* o = obj.get();
            if (o && OutsideCurrentZone(o->transform().position())) Return(*o, pool);
        },
        &self.gameObject());
}

bool PickUp::IsUser(const Player& p) { return p.playerType == GameDefine::PlayerType::Player; }

void PickUp::PlaySound(const char* name) {
    if (Core* core = Core::Instance(); core && core->gameSoundManager) core->gameSoundManager->Play_Fx(name);
}

}  // namespace duvuzev
