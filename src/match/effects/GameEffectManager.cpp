#include "match/effects/GameEffectManager.h"

#include "app/GameUtils.h"
#include "match/effects/FXPlay.h"
#include "match/effects/Fx_HitText.h"
#include "match/flow/GamePlay.h"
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
    if (Character_X* cx = p.characterX.get())
        if (Gun_X* gun = cx->gunX.get())
            if (engine::GameObject* fire = gun->gunFirePos.get()) return fire->transform().position();
    return p.transform().position();
}

engine::Quat facingOf(const Player& p) {
    engine::GameObject* f = p.forwardTransform.get();
    return f ? f->transform().rotation() : p.transform().rotation();
}

}  // namespace

uint64_t GameEffectManager::SpawnLife(const engine::GameObject& obj) {
    if (const auto* fx = obj.getComponent<FXPlay>()) return fx->life();
    if (const auto* text = obj.getComponent<Fx_HitText>()) return text->life();
    return 0;
}

void GameEffectManager::ReturnToPoolAfter(engine::GameObject& obj, const char* pool, double seconds) {
    engine::ObjectRef ref(&obj);
    uint64_t life = SpawnLife(obj);
    // The name is not copied: one effect is one small closure, not three allocations.
    obj.engine().timers().after(seconds, [ref, life, pool] {
        engine::GameObject* o = ref.get();
        if (!o || SpawnLife(*o) != life) return;  // gone, or handed out again since
        engine::ObjectPool* p = engine::Pools::of(o->engine()).find(pool);
        if (p && p->isSpawned(*o)) p->despawn(*o, tempPos());
    });
}

engine::GameObject* GameEffectManager::Show(const char* pool, const char* templateName, const engine::Vec3& position,
                                            const engine::Quat& rotation, double seconds) {
    engine::ObjectPool* p = engine::Pools::of(engine()).get(pool);
    engine::GameObject* fx = p ? p->spawn(templateName, tempPos()) : nullptr;
    if (!fx) return nullptr;
    GameUtils::SetLayerRecursively(*fx, engine::layers::DynamicObjects);
    fx->setParent(tempPos(), false);
    fx->transform().setLocalScale(engine::Vec3(1.f));
    fx->transform().setPosition(position);
    fx->transform().setRotation(rotation);
    if (FXPlay* play = fx->getComponent<FXPlay>()) play->Play();
    ReturnToPoolAfter(*fx, pool, seconds);
    return fx;
}

void GameEffectManager::PlayGunFire(Player& player) {
    const char* name =
        player.playerType == GameDefine::PlayerType::Player ? "FX_MuzzleFlare_0" : "FX_MuzzleFlare_Zombie_0";
    Show(kWeaponPool, name, muzzleOf(player), facingOf(player), kGunFireSeconds);
}

void GameEffectManager::PlayFXTransformation(Player& player) {
    Show(kEffectPool, "FX_Transformation_0", player.transform().position(), facingOf(player), kTransformationSeconds);
}

}  // namespace duvuzev
