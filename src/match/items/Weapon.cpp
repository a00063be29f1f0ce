/*
 * Moves a projectile along a tween and settles its shot by whichever comes first, a valid contact
 * or the end of the flight. Fly starts the tween; onTriggerEnter deals the damage and EndFlight
 * handles a miss, and both finish through ReturnToPool. The flight's handle is cleared on each way
 * out, so a reused weapon starts without an old tween.
 */
#include "match/items/Weapon.h"

#include "app/Core.h"
#include "app/GameSoundManager.h"
#include "match/flow/GamePlay.h"
#include "match/player/Player.h"
#include "match/status/Status.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

namespace {

void playFx(std::string_view name) {
    if (Core* core = Core::Instance())
        if (GameSoundManager* s = core->gameSoundManager.get()) s->Play_Fx(name);
}

}  // namespace

void Weapon::Fly(const engine::Vec3& end, float seconds) {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    // A second call replaces the flight instead of running two moves on one object.
    tweens.kill(flight_);
    engine::TweenOptions o;
    o.duration = seconds;
    o.ease = engine::Ease::Linear;
    engine::Ref<Weapon> self(this);
    o.onComplete = [self] {
        if (Weapon* w = self.get()) w->EndFlight();
    };
    flight_ = tweens.move(gameObject(), end, o);
}

bool Weapon::flying() const {
    const engine::Tweens* t = engine().findService<engine::Tweens>();
    return t && t->isPlaying(flight_);
}

void Weapon::EndFlight() {
    // Cleared before hiding the object, so onDisable has no tween to kill while that tween is
    // completing.
    flight_ = {};
    weaponState = GameDefine::WeaponState::Reload;
    gameObject().setActive(false);
    ownerPlayer.reset();
    ReturnToPool();
}

void Weapon::ReturnToPool() {
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(kPool);
    if (!pool || !pool->isSpawned(gameObject())) return;  // returned already: left alone
    pool->despawn(gameObject(), GamePlay::Find(&GamePlay::tempPos));
}

void Weapon::onTriggerEnter(engine::Collider& other) {
    if (weaponState != GameDefine::WeaponState::Attack) return;
    Player* victim = other.gameObject().getComponent<Player>();
    Player* owner = ownerPlayer.get();
    // A contact rejected here leaves the state at Attack, so the projectile flies on and can still
    // hit someone else.
    if (!victim || victim == owner || victim->isDead || !owner || !owner->status) return;

    if (owner->IsComboAttack(*victim)) {
        victim->AddDamage(owner, owner->status->FinalATK_Combo(), true, false);
    } else {
        victim->AddDamage(owner, owner->status->FinalATK(), false, false);
        // Recorded on a plain hit only; the combo branch leaves the mark as it was.
        owner->lastAttackPlayer = victim;
    }
    if (owner->playerType == GameDefine::PlayerType::Player) playFx("SFX_Hit_0");

    // Leaves Attack before the return, so a further contact in the same step stops at the first
    // check.
    weaponState = GameDefine::WeaponState::Ready;
    ownerPlayer.reset();
    engine::Tweens::of(engine()).kill(flight_);
    flight_ = {};
    ReturnToPool();
}

void Weapon::onDisable() {
    // Hidden at a hit, at the end of a flight, or returned by the match reset: the flight of
    // this shot is over either way.
    if (flight_.valid())
        if (engine::Tweens* t = engine().findService<engine::Tweens>()) t->kill(flight_);
    flight_ = {};
}

}  // namespace duvuzev
