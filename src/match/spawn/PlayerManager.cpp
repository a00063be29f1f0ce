/*
 * Puts the user's character into the match and ties the camera, the controls and the weapon
 * counter to it. SetPlayer prepares the controls, spawns the character and aims the camera;
 * SpawnUserPlayer first returns whatever stood under playersPos, so a repeated call replaces the
 * character. That container's position also serves as the centre for random placement elsewhere,
 * so moving it moves those areas too. Later calls work through userPlayer or the container's
 * children.
 */
#include "match/spawn/PlayerManager.h"

#include <fmt/format.h>

#include "app/GameUtils.h"
#include "match/controls/InGameControllerManager.h"
#include "match/flow/GamePlay.h"
#include "match/player/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/fx/FollowCamera.h"
#include "platform/pool/Pools.h"
#include "platform/ui/Text.h"

namespace duvuzev {

engine::Vec3 PlayerManager::ArenaCentre() {
    PlayerManager* pm = GamePlay::Find(&GamePlay::playerManager);
    engine::GameObject* c = pm ? pm->playersPos.get() : nullptr;
    return c ? c->transform().position() : engine::Vec3(0.f);
}

void PlayerManager::SetPlayer() {
    GameUtils::Log("SetPlayer()");
    InGameControllerManager* controls = GamePlay::Find(&GamePlay::inGameControllerManager);
    if (controls) controls->Init();
    if (engine::GameObject* c = playersPos.get()) c->setActive(true);
    userPlayer = SpawnUserPlayer();
    if (engine::FollowCamera* cam = playerCamera.get())
        cam->setTarget(userPlayer ? &userPlayer->gameObject() : nullptr);
}

Player* PlayerManager::SpawnUserPlayer() {
    // Emptying the container first keeps a second preparation from leaving two user characters
    // under it.
    AllDestroy();
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(kPoolName);
    engine::GameObject* obj = pool ? pool->spawn(kTemplateName, playersPos.get()) : nullptr;
    if (!obj) throw std::runtime_error("PlayerManager / SpawnUserPlayer / no \"Player\" from " + std::string(kPoolName));
    obj->setName("Player");
    GameUtils::ResetTransform(obj->transform());
    Player* p = obj->getComponent<Player>();
    if (!p) throw std::runtime_error("PlayerManager / SpawnUserPlayer / the template has no Player");
    p->Init(GameDefine::PlayerType::Player);
    GameUtils::SetLayerRecursively(*obj, engine::layers::DynamicObjects);
    // The controls receive the character only after its Init, and before it is placed.
    if (InGameControllerManager* controls = GamePlay::Find(&GamePlay::inGameControllerManager)) controls->player = p;
    p->SetRandomPosition();
    return p;
}

void PlayerManager::SetPlayerCameraDistance(float distance, float targetHeight, float camXAngle, float duration) {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    // Earlier moves are stopped first: a second growth within the duration would otherwise have
    // two tweens writing the same camera value.
    tweens.kill(cameraTweener1);
    tweens.kill(cameraTweener2);
    tweens.kill(cameraTweener3);
    engine::FollowCamera* cam = playerCamera.get();
    if (!cam) return;
    // The tween callbacks hold this Ref, since the camera can go while a tween is still running.
    // They then read zero and write nothing.
    engine::Ref<engine::FollowCamera> ref(cam);
    engine::TweenOptions o;
    // The three tweens share these options, so distance, height and pitch set out and arrive
    // together.
    o.duration = duration;
    o.ease = engine::Ease::Linear;
    o.target = &cam->gameObject();
    cameraTweener1 = tweens.to([ref] { return ref ? ref->distance() : 0.f; },
                               [ref](float v) { if (ref) ref->setDistance(v); }, distance, o);
    cameraTweener2 = tweens.to([ref] { return ref ? ref->targetHeight : 0.f; },
                               [ref](float v) { if (ref) ref->targetHeight = v; }, targetHeight, o);
    cameraTweener3 = tweens.to([ref] { return ref ? ref->pitchAngle : 0.f; },
                               [ref](float v) { if (ref) ref->pitchAngle = v; }, camXAngle, o);
}

void PlayerManager::AllDestroy() {
    engine::GameObject* c = playersPos.get();
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(kPoolName);
    if (!c || !pool) return;
    engine::GameObject* park = GamePlay::Find(&GamePlay::tempPos);
    engine::despawnChildren(pool, *c, park);
}

void PlayerManager::ApplyStatus() {
    engine::GameObject* c = playersPos.get();
    if (!c) return;
    // The children are copied because Init may change the container's list during the walk.
    for (engine::GameObject* child : std::vector<engine::GameObject*>(c->children()))
        if (Player* p = child->getComponent<Player>()) p->Init(GameDefine::PlayerType::Player);
}

void PlayerManager::SetWeaponCountText() {
    Player* p = userPlayer.get();
    if (!p) return;
    // Shows the weapons left over the total: five available with two used reads 3/5.
    if (engine::Text* t = weaponCountText.get())
        t->setText(fmt::format("{0}/{1}", p->availableWeaponCount - p->usedWeaponCount, p->availableWeaponCount));
}

}  // namespace duvuzev
