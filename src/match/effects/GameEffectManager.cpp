/*
 * Places a pooled effect in the world, restarts its particles and books its return. The two public
 * Play methods choose template, pool, pose and duration and hand them to Show, which ends in
 * ReturnToPoolAfter. That timer compares the spawn count read at the start with the one it finds
 * later, so it leaves a reused object alone.
 */
#include "match/effects/GameEffectManager.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "app/GameUtils.h"
#include "match/effects/FXPlay.h"
#include "match/effects/Fx_HitText.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchPools.h"
#include "match/player/Character_X.h"
#include "match/player/Gun_X.h"
#include "match/player/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

namespace {

engine::GameObject* tempPos() {
    return GamePlay::Find(&GamePlay::tempPos);
}

// The player's muzzle point; its own position when the model names none.
engine::Vec3 muzzleOf(const Player& p) {
    // Any missing link in the chain from model to gun to fire point falls through to the player's
    // own position.
    if (Character_X* cx = p.characterX.get())
        if (Gun_X* gun = cx->gunX.get())
            if (engine::GameObject* fire = gun->gunFirePos.get()) return fire->transform().position();
    return p.transform().position();
}

engine::Quat facingOf(const Player& p) {
    engine::GameObject* f = p.forwardTransform.get();
    return f ? f->transform().rotation() : p.transform().rotation();
}

constexpr std::array kMatchPools{MatchPools::kPlayer,    MatchPools::kWeapon,     MatchPools::kEffect,
                                 MatchPools::kEtc,       MatchPools::kGem,        MatchPools::kStarPoint,
                                 MatchPools::kHealingKit, MatchPools::kRandomBox};

// Compares text, not pointers, and gives the place in kMatchPools: kWeapon is 1 and kEffect is 2.
// A null or unlisted name gives nullopt, which sends the caller to its second timer.
std::optional<uint8_t> matchPoolIndex(const char* pool) {
    if (!pool) return std::nullopt;
    for (size_t i = 0; i < kMatchPools.size(); ++i)
        if (std::strcmp(kMatchPools[i], pool) == 0) return static_cast<uint8_t>(i);
    return std::nullopt;
}

// The isSpawned test keeps an object that has already gone back from being returned twice.
void despawnIfOut(engine::GameObject& o, const char* pool) {
    engine::ObjectPool* p = engine::Pools::of(o.engine()).find(pool);
    if (p && p->isSpawned(o)) p->despawn(o, tempPos());
}

}  // namespace

// An object with neither component reads 0 both times, so the life test in the timer passes and
// isSpawned alone decides.
uint64_t GameEffectManager::SpawnLife(const engine::GameObject& obj) {
    if (const auto* fx = obj.getComponent<FXPlay>()) return fx->life();
    if (const auto* text = obj.getComponent<Fx_HitText>()) return text->life();
    return 0;
}

void GameEffectManager::ReturnToPoolAfter(engine::GameObject& obj, const char* pool, double seconds) {
    engine::ObjectRef ref(&obj);
    // Read after the spawn, so it names the present use. If it is 3 here and the object is
    // returned and spawned again, the timer finds 4 and does nothing.
    const uint64_t life = SpawnLife(obj);
    // One of the match's pools is named by its place in the list and the life by its low bits
    // (one object is not handed out 2^32 times in a match), so the closure fits inside the
    // timer's function: an effect's return allocates nothing. The name itself is not copied.
    if (const auto index = matchPoolIndex(pool)) {
        const auto life32 = static_cast<uint32_t>(life);
        const uint8_t poolIndex = *index;
        obj.engine().timers().after(seconds, [ref, life32, poolIndex] {
            engine::GameObject* o = ref.get();
            if (!o || static_cast<uint32_t>(SpawnLife(*o)) != life32) return;  // gone, or handed out again since
            despawnIfOut(*o, kMatchPools[poolIndex]);
        });
        return;
    }
    // For a name outside the list the closure keeps the full count and the bare pointer, so the
    // string must still exist when the timer fires.
    obj.engine().timers().after(seconds, [ref, life, pool] {
        engine::GameObject* o = ref.get();
        if (!o || SpawnLife(*o) != life) return;
        despawnIfOut(*o, pool);
    });
}

engine::GameObject* GameEffectManager::Show(const char* pool, const char* templateName, const engine::Vec3& position,
                                            const engine::Quat& rotation, double seconds) {
    engine::ObjectPool* p = engine::Pools::of(engine()).get(pool);
    engine::GameObject* fx = p ? p->spawn(templateName, tempPos()) : nullptr;
    if (!fx) return nullptr;
    GameUtils::SetLayerRecursively(*fx, engine::layers::DynamicObjects);
    fx->setParent(tempPos(), false);
    // Scale, position and rotation are written after the parent change, so a reused object ends in
    // the requested pose whatever its last use left.
    fx->transform().setLocalScale(engine::Vec3(1.f));
    fx->transform().setPosition(position);
    fx->transform().setRotation(rotation);
    if (FXPlay* play = fx->getComponent<FXPlay>()) play->Play();
    ReturnToPoolAfter(*fx, pool, seconds);
    return fx;
}

// Every player type other than Player gets the zombie flash.
void GameEffectManager::PlayGunFire(Player& player) {
    const char* name =
        player.playerType == GameDefine::PlayerType::Player ? "FX_MuzzleFlare_0" : "FX_MuzzleFlare_Zombie_0";
    Show(kWeaponPool, name, muzzleOf(player), facingOf(player), kGunFireSeconds);
}

void GameEffectManager::PlayFXTransformation(Player& player) {
    Show(kEffectPool, "FX_Transformation_0", player.transform().position(), facingOf(player), kTransformationSeconds);
}

}  // namespace duvuzev
