#pragma once
// The character of a match: the user's character and every bot are this one component on the
// same pooled template "Player", told apart by playerType. It is the controller of the
// object's kinematic capsule motor (asked for a velocity every physics step) and it turns,
// runs, stops and dashes on request of the touch controls or the bot brain.
//
// Its implementation is in one source per concern, in the order of the header's sections:
//   Player.cpp          set-up (Init, names, models, base size, spawn point, zone damage),
//                       movement (motor callbacks, turning, running, dash, trail, dust,
//                       indicator) and life (which spawn of the pooled object this is)
//   PlayerCombat.cpp    damage, knock-back and death (the rules the zone and the fire use);
//                       firing and the weapons in hand
//   PlayerGrowth.cpp    growth with the score in a match, giant-monster forms
//   PlayerPickUps.cpp   what pick-ups do to the character, the short effects on it
//
// Lifetime: a component of a pooled object that is never destroyed; every timer tied to the
// object ends when it returns to its pool. Plain timers that touch the character start through
// AfterThisLife, which checks the life before they act, since the object may by then serve
// another match.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GameDefine.h"
#include "masterdata/MSP_Game_Base.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Timers.h"
#include "platform/fx/Tweens.h"
#include "platform/physics/ICharacterController.h"

namespace engine {
class Animator;
class EdgeIndicator;
class KinematicCharacterMotor;
class TrailEffect;
}  // namespace engine

namespace duvuzev {

class ActionItemTrigger;
class Character_X;
class Weapon;
class Player_AIBot;
class Status;

class Player : public engine::Component, public engine::ICharacterController {
public:
    static constexpr const char* kDefaultCharacterKey = "Character_0";
    static constexpr const char* kDefaultNickName = "NoName";
    static constexpr int kBotModelCount = 42;

    // ---- fields, in the order of the character's data ----
    GameDefine::PlayerType playerType = GameDefine::PlayerType::None;
    std::string characterKey = kDefaultCharacterKey;
    std::string playerNickName = kDefaultNickName;
    float MaxStableMoveSpeed = 10;
    float StableMovementSharpness = 15;
    engine::Vec3 Gravity{0.f, -30.f, 0.f};
    engine::Vec3 _moveInputVector{0.f};
    float MaxAirMoveSpeed = 15;
    float AirAccelerationSpeed = 15;
    float Drag = 0.1f;
    bool isDead = false;
    std::vector<int> getGemCount;
    int starPointCount = 0;
    int killCount = 0;
    engine::ObjectRef forwardTransform;
    engine::Ref<engine::KinematicCharacterMotor> Motor;
    engine::ObjectRef rotationScale;
    engine::ObjectRef modelPos;
    // The name-and-HP-bar element over the character (its behaviour is the HUD's).
    engine::ObjectRef playerUI;
    engine::Ref<Status> status;
    engine::Ref<engine::EdgeIndicator> waypointIndicator;
    engine::Ref<Character_X> characterX;
    engine::Ref<ActionItemTrigger> actionItemTrigger;
    engine::Subscription setPlayerSpecialModelTimer;
    int setPlayerSpecialModelDuration = 7;
    engine::Vec3 LastLookAtPoint{0.f};
    bool isDash = false;
    bool canDash = true;
    engine::Vec3 _internalVelocityAdd{0.f};
    engine::Ref<Player_AIBot> playerAIBot;
    engine::Ref<engine::Animator> playerAnimator;
    bool canAttack_Delay = false;
    bool isStartAttack = false;
    engine::Subscription startAttackTimer;
    engine::Subscription reloadTimer;
    std::shared_ptr<const MSP_Game_Base> game_Base_CharacterSizeInGame_FreeForAll;
    std::shared_ptr<const MSP_Game_Base> game_Base_CameraDistanceInGame_FreeForAll;
    std::shared_ptr<const MSP_Game_Base> game_Base_CharacterSizeHpBar_FreeForAll;
    float addRateAttackDistance = 1;
    int scaleLevel = 0;
    float sizeUpTime = 0.5f;
    engine::Ref<Player> lastAttackPlayer;
    engine::Vec3 testPushVelocity{1.f, 1.f, 1.f};
    engine::Subscription CheckBattleZoneDamageTimer;
    float CheckBattleZoneDamageTimerTime = 1;
    engine::Ref<engine::TrailEffect> speedForceFx;
    engine::ObjectRef fxMoveDust01Pos;
    engine::ObjectRef fxHit01Pos;
    engine::ObjectRef fxGetItem0Pos;
    engine::ObjectRef fxHeal0Pos;
    double currentGold = 0;
    int currentScore = 0;
    engine::ObjectRef weaponPos;
    engine::ObjectRef weaponPos_Rotator;
    int availableWeaponCount = 0;
    int usedWeaponCount = 0;
    int addWeaponExpIndex = 0;

    // ---- set-up ----
    void Init(GameDefine::PlayerType _playerType);
    void SetAINickName();
    void SetPlayerModel();
    void SetRandomPlayerModel();
    void SetPlayerAnimator(engine::GameObject& modelGO);
    void SetCharacterSize();
    void SetRandomPosition();
    void StartCheckBattleZoneDamage();
    void StopCheckBattleZoneDamage();
    void LoadBalanceData(const std::string& /*characterKey*/) {}
    // A bot name from the list: index uniform in [0, count - 2] (the last name is never drawn,
    // a one-name list gives its only name); "NoName" for an empty list or an empty entry.
    static std::string DrawNickName(const MSPTextList& names, engine::Random& random);

    // ---- movement ----
    void ShowWaypointIndicator();
    void HideWaypointIndicator();
    void Rotate(engine::Vec3 lookAtPoint, float t);
    void MoveForward();
    void MoveStop();
    void StartDash();
    void PlayAnim_Idle();
    void PlayAnim_SetMoving(bool isOn);
    void PlayAnim_SetDash(bool isOn);
    void Init_SpeedForceFx();
    void ShowSpeedForce(engine::GameObject* tr, float time);
    void PlayFx_MoveDust01();
    void StopFx_MoveDust01();
    void AddVelocity(const engine::Vec3& velocity) { _internalVelocityAdd += velocity; }
    void Test_PushToCharacter() { _internalVelocityAdd += testPushVelocity; }

    // Motor callbacks, in slot order.
    void UpdateVelocity(engine::Vec3& currentVelocity, float deltaTime) override;
    bool IsColliderValidForCollisions(engine::Collider& collider) override;
    // Characters pass through each other: every other character's capsule is on an object with
    // a Player, which IsColliderValidForCollisions refuses.
    bool PassesThroughCharacters() override { return true; }

    // ---- combat ----
    // Weapons in hand from the status (every set-up).
    void Init_Weapon();
    // other: the attacker, or null for zone and fire damage.
    void AddDamage(Player* other, float finalATK, bool isCombo, bool isPassDEF);
    void PushToCharacter(Player* other);
    void OnDead();
    void StartDead();
    void PlayAnim_Dead();
    // Attack input held / released (controls, bot brain).
    void StartAttack();
    void StopAttack();
    void StartAttackAction();
    void CheckAttackDelay();
    bool IsAttackWeapon() const { return usedWeaponCount < availableWeaponCount && canAttack_Delay; }
    void Init_Attack() { canAttack_Delay = true; }
    int GetWeaponCount() const { return availableWeaponCount; }
    Weapon* SpawnWeapon();
    void ShootWeapon(Weapon* weapon);
    void CheckWeaponCountFromScore();
    void PlayAnim_Attack();
    void Init_Combo() { lastAttackPlayer.reset(); }
    void SetComboPlayer(Player* p) { lastAttackPlayer = p; }
    bool IsComboAttack(const Player& p) const { return lastAttackPlayer && lastAttackPlayer.get() == &p; }

    // ---- growth and forms ----
    void SetCharacterSizeInGame();
    void ResetCharacterSizeInGame();
    void SetCharacterSizeInGameSpecial(const std::string& keyName);
    void SetPlayerSpecialModel(const std::string& name);

    // ---- pick-ups and effects ----
    void AddGold(double _addGold);
    void GetHealingKit(GameDefine::HealingKitType healingKitType);
    void AddGem(int gemIndex);
    void AddScore(int score);
    void PlayFx_Hit01();
    void PlayFx_GetItem();
    void PlayFx_Heal();

    // ---- life ----
    // A plain (not owner-tied) one-shot timer that runs `fn(player)` only if the character is
    // still in the life it was started in. A `fn` that captures nothing keeps the timer's
    // function small enough to be held without an allocation (these start at every shot).
    template <class Fn>
    engine::Subscription AfterThisLife(double seconds, Fn fn) {
        const engine::ObjectRef self(&gameObject());
        const auto life = static_cast<uint32_t>(life_);
        return StartPlainTimer(seconds, [self, life, fn]() mutable {
            if (Player* p = InLife(self, life)) fn(*p);
        });
    }

    void onEnable() override;
    void onDisable() override;

private:
    // The character key the save file names, when it is a key of the Character table.
    static std::string SelectedCharacterKey();
    // The size the character is growing to (the end of its running size tweens), else its size.
    engine::Vec3 IntendedSize() const;
    // The character of `self` if it is still in the life whose low 32 bits are `life`.
    static Player* InLife(const engine::ObjectRef& self, uint32_t life);
    engine::Subscription StartPlainTimer(double seconds, std::function<void()> fire);
    void LoadModel(const std::string& path, const std::string& name);
    void ZoneDamageTick(float rate);
    void SetScale(engine::ObjectRef& obj, const engine::Vec3& s);

    engine::Subscription dashTimer_;
    engine::Subscription speedForceTimer_;
    engine::Subscription deadTimer_;
    // combat
    void ResetAttack();
    void PlayShortFx(engine::ObjectRef& anchor, const char* templateName);
    void TweenSize(const engine::Vec3& target);
    void SetHpBarOffset(float yOffset);
    bool IsUser() const { return playerType == GameDefine::PlayerType::Player; }
    engine::TweenId sizeTweens_[3];
    engine::Vec3 sizeTarget_{1.f};
    bool hasPreSpecialSize_ = false;
    engine::Vec3 preSpecialSize_{1.f};
    uint64_t life_ = 0;  // counts the spawns of this pooled object (onEnable)
};

}  // namespace duvuzev
