// Player: damage, knock-back and death; firing and the weapons in hand.
#include "match/player/Player.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/Core.h"
#include "app/GameSoundManager.h"
#include "app/GameUtils.h"
#include "masterdata/MSP_Character.h"
#include "match/bot/Player_AIBot.h"
#include "match/effects/FXPlay.h"
#include "match/effects/GameEffectManager.h"
#include "match/effects/GameScoreManager.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/flow/MatchEvents.h"
#include "match/flow/MatchPools.h"
#include "match/items/Weapon.h"
#include "match/player/Character_X.h"
#include "match/player/Gun_X.h"
#include "match/spawn/ItemDropManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/status/Status.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/fx/Animator.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

namespace {
// Resolves hits, deaths and shots for one character. AddDamage lowers the HP held in status, adds
// knock-back to _internalVelocityAdd and calls OnDead when HP reaches zero; OnDead swaps the model
// for a corpse, drops gems and starts the timer that returns the object to its pool. Shots run
// from StartAttack through StartAttackAction to SpawnWeapon and ShootWeapon, gated by
// canAttack_Delay and by usedWeaponCount staying below availableWeaponCount. StopAttack hands used
// weapons back one per tick. Firing first needs Init_Weapon for the counts and Init_Attack, since
// canAttack_Delay starts false.
constexpr double kDeadReturnDelay = 3.0;
constexpr const char* kBotProjectile = "FX_Projectile_Zombie_01";
constexpr float kProjectileHeight = 1.f;

void PlayFxSound(std::string_view name) {
    if (Core* core = Core::Instance())
        if (GameSoundManager* s = core->gameSoundManager.get()) s->Play_Fx(name);
}

// The floating number over a hit character: the damage truncated towards zero.
void ShowHitNumber(Player& victim, float damage, bool isCombo) {
    GameScoreManager* score = GamePlay::Find(&GamePlay::gameScoreManager);
    if (!score) return;
    // 12.9 shows as 12 and 0.4 as 0, while the HP loses the full fraction.
    int shown = static_cast<int>(std::trunc(damage));
    if (isCombo) score->ShowFX_HitText_Combo(victim.gameObject(), shown);
    else score->ShowFX_HitText_Normal(victim.gameObject(), shown);
}
}  // namespace

// ================================================================== combat

void Player::Init_Weapon() {
    // Without a status the count is 0, which makes StartAttackAction refuse to fire.
    availableWeaponCount = status ? static_cast<int>(status->Status_Type_WeaponCount) : 0;
    usedWeaponCount = 0;
    if (playerType == GameDefine::PlayerType::Player)
        if (PlayerManager* players = GamePlay::Find(&GamePlay::playerManager)) players->SetWeaponCountText();
}

// Does nothing without a status. The HP is lowered before EnergyChanged is raised, so listeners
// that read it get the new value. It is not clamped and may go below zero, hence the <= test for
// death.
void Player::AddDamage(Player* other, float finalATK, bool isCombo, bool isPassDEF) {
    Status* s = status.get();
    if (!s) return;
    float damage = Status::BT_Damage(finalATK, s->FinalDEF(), isPassDEF);
    s->Status_Type_Current_HP -= damage;
    PlayFx_Hit01();
    ShowHitNumber(*this, damage, isCombo);
    MatchEvents::of(engine()).EnergyChanged.invoke(*this);
    PushToCharacter(other);
    if (s->Status_Type_Current_HP <= 0.f) {
        // Zone and fire damage pass no attacker, so such a death credits nobody.
        if (other) {
            other->killCount += 1;
            if (other->playerType == GameDefine::PlayerType::Player)
                MatchEvents::of(engine()).KillCountChanged.invoke(other->killCount);
        }
        OnDead();
    }
    // Runs after the death handling too, so the bot brain is also told of the killing hit, and it
    // receives null when the damage had no attacker.
    if (playerType == GameDefine::PlayerType::AI) {
        if (Player_AIBot* bot = playerAIBot.get()) bot->AttackOrRunAway(other);
    } else if (IsUser()) {
        PlayFxSound("SFX_Hit_0");
    }
}

void Player::PushToCharacter(Player* other) {
    if (!other || !other->status || !status) return;
    engine::GameObject* rs = rotationScale.get();
    float s = rs ? rs->transform().localScale().x : 1.f;
    // Each 0.1 of scale above 1 takes one Status_Type_Push_Resist off the attacker's push. With
    // push 10, scale 1.3 and resist 2 the result is 10 - 3 * 2 = 4. The floor at 0 keeps a large
    // character from being pulled towards the attacker.
    float push = std::max(other->status->Status_Type_Push - ((s - 1.f) / 0.1f) * status->Status_Type_Push_Resist, 0.f);
    engine::Vec3 dir = engine::safeNormalize(transform().position() - other->transform().position());
    // Added rather than assigned, so hits that land before the velocity is consumed accumulate.
    _internalVelocityAdd += push * (dir + engine::Vec3(1.f, 1.f, 1.f));
}

void Player::OnDead() {
    GameUtils::Log("OnDead()");
    // Further hits on a dead character reach this point again; the guard keeps the corpse, the gem
    // drop and the return timer to one per death.
    if (isDead) return;
    isDead = true;
    HideWaypointIndicator();
    // A dash in progress keeps its move vector and its dust.
    if (!isDash) {
        _moveInputVector = engine::Vec3(0.f);
        StopFx_MoveDust01();
    }
    MaxStableMoveSpeed = 0.f;
    if (engine::GameObject* ui = playerUI.get()) ui->setActive(false);
    if (engine::GameObject* w = weaponPos.get()) w->setActive(false);
    Init_SpeedForceFx();

    if (engine::GameObject* holder = modelPos.get()) {
        // The references into the old model are cleared together with its objects. From here on
        // ShootWeapon returns early for lack of characterX.
        GameUtils::DestroyChilds(holder->transform());
        characterX.reset();
        playerAnimator.reset();
        if (engine::ObjectPool* etc = engine::Pools::of(engine()).get(MatchPools::kEtc))
            if (engine::GameObject* body = etc->spawn("Character_DeadBody_0", holder)) {
                GameUtils::ResetTransform(body->transform());
                GameUtils::SetLayerRecursively(*body, engine::layers::DynamicObjects);
            }
    }

    auto drop = MatchData::GameBase("Game_Base_DeadGemDrop_FreeForAll");
    ItemDropManager* items = GamePlay::Find(&GamePlay::itemDropManager);
    if (items)
        for (size_t i = 0; i < getGemCount.size(); ++i) {
            // The share is rounded down per gem index: with a rate of 0.5, three gems of one kind
            // drop one, and a single gem drops none.
            int n = static_cast<int>(drop->Var_float_0 * static_cast<float>(getGemCount[i]));
            for (int k = 0; k < n; ++k)
                items->SpawnGem(static_cast<int>(i), GameUtils::RandomPositionInCircle(transform().position(), 5.f));
        }

    engine::Ref<Player> self(this);
    // Tied to this object, so the timer also ends if the object goes back to its pool earlier by
    // another route.
    deadTimer_ = engine().timers().after(
        kDeadReturnDelay,
        [self] {
            Player* p = self.get();
            if (!p) return;
            // Read before the despawn, after which the object may be set up for someone else. The
            // code below the despawn works from this local and not from p.
            bool user = p->playerType == GameDefine::PlayerType::Player;
            engine::GameObject* body = &p->gameObject();
            // The isSpawned test prevents a second despawn of the same object. The end-of-match
            // check below runs either way.
            if (engine::ObjectPool* pool = engine::Pools::of(p->engine()).find(PlayerManager::kPoolName);
                pool && pool->isSpawned(*body))
                pool->despawn(*body, GamePlay::Find(&GamePlay::tempPos));
            GameClearManager* clear = GamePlay::Find(&GamePlay::gameClearManager);
            if (!clear) return;
            if (user) clear->GameClear();
            else clear->CheckAllKill();
        },
        &gameObject());
}

// ================================================================== firing and the weapons in hand

void Player::ResetAttack() {
    // Drops the held state and both timers without starting recovery, unlike StopAttack. The
    // weapon counts and canAttack_Delay are left alone.
    isStartAttack = false;
    startAttackTimer.dispose();
    startAttackTimer = {};
    reloadTimer.dispose();
    reloadTimer = {};
}

void Player::StartAttack() {
    // Repeated calls while the input is held are ignored, so there is one per-frame timer at a
    // time.
    if (isStartAttack) return;
    isStartAttack = true;
    // The press is already recorded as held, so a later StopAttack still passes its own guard, but
    // a dead character starts no firing timer here.
    if (isDead) return;
    // Weapons do not recover while the input is held; progress towards the next one is lost.
    reloadTimer.dispose();
    reloadTimer = {};
    // The first shot is tried at once. The timer then retries each frame, and StartAttackAction's
    // own test sets the real rate of fire.
    StartAttackAction();
    startAttackTimer.dispose();
    engine::Ref<Player> self(this);
    startAttackTimer = engine().timers().everyFrame(
        [self](int64_t) {
            if (Player* p = self.get()) p->StartAttackAction();
        },
        &gameObject());
}

void Player::StartAttackAction() {
    // No alive test: a dead character's held input still takes weapons, which its missing model
    // leaves hidden in the container until the match reset collects them.
    if (usedWeaponCount >= availableWeaponCount || !canAttack_Delay) return;
    PlayAnim_Attack();
    ShootWeapon(SpawnWeapon());
    CheckAttackDelay();
    // Counted before the text is refreshed, because SetWeaponCountText is passed no number.
    usedWeaponCount += 1;
    if (IsUser())
        if (PlayerManager* players = GamePlay::Find(&GamePlay::playerManager)) players->SetWeaponCountText();
}

void Player::CheckAttackDelay() {
    // Closes the gate that StartAttackAction tests; the timer below reopens it after the delay.
    canAttack_Delay = false;
    float delay = status ? status->Status_Type_AttackDelay : 0.f;
    // Plain: it runs to its end, but only touches the life that started it.
    AfterThisLife(delay, [](Player& p) { p.canAttack_Delay = true; });
}

void Player::StopAttack() {
    if (!isStartAttack) return;
    isStartAttack = false;
    startAttackTimer.dispose();
    startAttackTimer = {};
    reloadTimer.dispose();
    float period = status ? status->Status_Type_WeaponRecoverySpeed : 0.f;
    engine::Ref<Player> self(this);
    // Each tick returns one weapon, so three used weapons need three ticks. Pressing attack again
    // cancels the timer, and the next release starts a full period.
    reloadTimer = engine().timers().interval(
        period,
        [self](int64_t) {
            Player* p = self.get();
            if (!p) return;
            if (p->usedWeaponCount > 0) {
                p->usedWeaponCount -= 1;
                if (p->IsUser())
                    if (PlayerManager* players = GamePlay::Find(&GamePlay::playerManager))
                        players->SetWeaponCountText();
            }
            // Tested after the decrement, so the tick that returns the last weapon also ends the
            // timer. If none was used, the first tick just ends it.
            if (p->usedWeaponCount == 0) {
                p->reloadTimer.dispose();
                p->reloadTimer = {};
            }
        },
        &gameObject());
}

void Player::PlayAnim_Attack() {
    if (isDead) return;
    engine::Animator* a = playerAnimator.get();
    if (!a) return;
    a->setFloat("AttackSpeedRate", (status ? status->Status_Type_AttackDelay : 0.f) / 0.1f);
    a->play("Attack_01", engine::layerFromName("Upperbody"), 0.f);
}

// Returns a hidden projectile owned by this character, or null when the pool or the template
// yields no object. The user's template comes from the character's table row, and a missing name
// there throws; bots share one fixed template.
Weapon* Player::SpawnWeapon() {
    // A view, not a copy: a bot's shot names its projectile without allocating.
    std::string_view templateName = kBotProjectile;
    std::shared_ptr<const MSP_Character> row;  // holds the name the view reads
    if (IsUser()) {
        row = MatchData::Row<MSP_Character>(characterKey);
        if (!row->DefaultWeapon || row->DefaultWeapon->empty())
            throw std::runtime_error("Player / SpawnWeapon / no DefaultWeapon in " + characterKey);
        templateName = *row->DefaultWeapon;
    }
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(MatchPools::kWeapon);
    engine::GameObject* obj = pool ? pool->spawn(templateName, GamePlay::Find(&GamePlay::weaponPos)) : nullptr;
    if (!obj) return nullptr;
    if (!IsUser())
        if (FXPlay* fx = obj->getComponent<FXPlay>()) fx->Play();
    Weapon* w = obj->getComponent<Weapon>();
    assert(w && "a projectile template carries its Weapon");
    if (w) w->ownerPlayer = this;
    GameUtils::SetLayerRecursively(*obj, engine::layers::DynamicObjects);
    // A pooled projectile still carries the transform of its last use.
    GameUtils::ResetTransform(obj->transform());
    // Stays inactive until ShootWeapon has a model to fire from and switches it on.
    obj->setActive(false);
    return w;
}

void Player::ShootWeapon(Weapon* weapon) {
    Character_X* cx = characterX.get();
    // Without a model the projectile is left inactive where SpawnWeapon put it.
    if (!weapon || !cx) return;
    if (IsUser()) PlayFxSound("SFX_Attack_0");
    engine::GameObject& obj = weapon->gameObject();
    obj.setActive(true);
    weapon->weaponState = GameDefine::WeaponState::Attack;
    obj.transform().setLocalScale(engine::Vec3(1.f));
    // The character's own position stands in when the model has no gun or the gun has no fire
    // point. Just x and z are used, as the height is fixed.
    engine::Vec3 muzzle = transform().position();
    if (Gun_X* gun = cx->gunX.get())
        if (engine::GameObject* fire = gun->gunFirePos.get()) muzzle = fire->transform().position();
    obj.transform().setPosition({muzzle.x, kProjectileHeight, muzzle.z});
    engine::GameObject* facing = forwardTransform.get();
    engine::Quat rotation = facing ? facing->transform().rotation() : transform().rotation();
    obj.transform().setRotation(rotation);
    if (GameEffectManager* fx = GamePlay::Find(&GamePlay::gameEffectManager)) fx->PlayGunFire(*this);
    float d = status ? status->Status_Type_WeaponAttackDistance * addRateAttackDistance : 0.f;
    engine::Vec3 f = facing ? facing->transform().forward() : transform().forward();
    engine::Vec3 here = transform().position();
    // The range is measured from the character, not the muzzle. Standing at x = 2, facing +x with
    // d = 10, the target is x = 12; a muzzle at x = 3 leaves 9 units of flight. Start and target
    // share one height, so the path is level.
    weapon->Fly({here.x + f.x * d, kProjectileHeight, here.z + f.z * d},
                status ? status->Status_Type_WeaponFlightSpeed : 0.f);
}

// Var_list_int_0 holds score thresholds and Var_list_int_1 the weapons each one adds.
// addWeaponExpIndex is the first threshold not yet rewarded, so none pays twice. With thresholds
// 10 and 30 adding 1 each, a jump to score 35 grants both: 2 weapons become 4, or 3 if the maximum
// is 3.
void Player::CheckWeaponCountFromScore() {
    auto row = MatchData::GameBase("Game_Base_AddWeaponEXP_FreeForAll");
    size_t n = MSPSize(row->Var_list_int_0);
    int max = status ? static_cast<int>(status->Status_Type_WeaponCountMax) : availableWeaponCount;
    for (size_t k = static_cast<size_t>(addWeaponExpIndex); k < n; ++k) {
        // Stopping at the first unmet threshold relies on the list being in ascending order.
        if (currentScore < MatchData::At(row->Var_list_int_0, k, row->Key, "Var_list_int_0")) break;
        addWeaponExpIndex = static_cast<int>(k) + 1;
        availableWeaponCount += MatchData::At(row->Var_list_int_1, k, row->Key, "Var_list_int_1");
        if (availableWeaponCount > max) availableWeaponCount = max;
    }
    if (IsUser())
        if (PlayerManager* players = GamePlay::Find(&GamePlay::playerManager)) players->SetWeaponCountText();
}

// Sets the flag and the animation trigger, with none of OnDead's corpse, drops or pool return. The
// trigger is tested before the flag is set, so repeated calls do not restart it.
void Player::StartDead() {
    GameUtils::Log("StartDead()");
    if (!isDead)
        if (engine::Animator* a = playerAnimator.get()) a->setTrigger("Dead");
    isDead = true;
}

// Leaves isDead unchanged, and does nothing once it is set.
void Player::PlayAnim_Dead() {
    if (isDead) return;
    if (engine::Animator* a = playerAnimator.get()) a->setTrigger("Dead");
}

}  // namespace duvuzev
