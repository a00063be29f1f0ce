/*
 * Runs a character, user or bot, through a match: set-up, model, movement, dash, effects and
 * damage outside the safe circle. Init resets the match state, loads the model, announces the
 * character and then starts the parts that depend on its Status. Movement goes through shared
 * fields: Rotate turns the forward pivot, MoveForward copies its direction into _moveInputVector,
 * and UpdateVelocity turns that vector and the current speed limits into the motor's velocity.
 * Timers reach the character through weak references, and life_ tells one enabled period from the
 * next.
 */
#include "match/player/Player.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/GameUtils.h"
#include "app/InstantDeviceID.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSP_Character.h"
#include "match/bot/Player_AIBot.h"
#include "match/controls/InGameControllerManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/MatchData.h"
#include "match/flow/MatchEvents.h"
#include "match/flow/MatchPools.h"
#include "match/player/Character_X.h"
#include "match/spawn/PlayerManager.h"
#include "match/status/Status.h"
#include "match/zone/CheckShowFireEffect.h"
#include "match/zone/Wall_Factory.h"
#include "match/zone/Zone.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/fx/Animator.h"
#include "platform/fx/EdgeIndicator.h"
#include "platform/fx/TrailEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicCharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

namespace {
constexpr float kSpawnDiscRadius = 40.f;
constexpr float kWallClearance = 5.f;
constexpr float kPlayerClearance = 15.f;
// After this many rejected draws, SetRandomPosition takes one more without testing it.
constexpr int kSpawnTestedDraws = 31;

bool inPlay() {
    GamePlayState* state = GamePlay::Find(&GamePlay::gamePlayState);
    return state && state->inGamePlayType == GamePlayState::InGamePlayType::Play;
}

// Takes away the part of v along n, which must have length 1: (3, 4, 0) on a plane with normal (0,
// 1, 0) becomes (3, 0, 0).
engine::Vec3 projectOnPlane(const engine::Vec3& v, const engine::Vec3& n) { return v - n * glm::dot(v, n); }

// Shortens but never lengthens: (6, 8, 0) with a limit of 5 becomes (3, 4, 0), and a vector within
// the limit comes back unchanged.
engine::Vec3 clampLength(const engine::Vec3& v, float max) {
    float l = glm::length(v);
    return l > max && l > 0.f ? v * (max / l) : v;
}
}  // namespace

// ================================================================== set-up

void Player::Init(GameDefine::PlayerType _playerType) {
    // The character template wires these; without them a character would stand still, take
    // no damage and never grow, with nothing said.
    assert(Motor && status && forwardTransform && rotationScale && weaponPos_Rotator &&
           "the character template carries its motor, status and pivots");
    // The object serves more than one match, so whatever the last one left in these fields is
    // reset before anything below reads it.
    isDash = false;
    canDash = true;
    playerType = _playerType;
    isDead = false;
    currentGold = 0;
    currentScore = 0;
    killCount = 0;
    HideWaypointIndicator();
    _moveInputVector = engine::Vec3(0.f);
    if (Motor) Motor->setController(this);
    scaleLevel = 0;
    usedWeaponCount = 0;
    addWeaponExpIndex = 0;
    addRateAttackDistance = 1;
    if (engine::GameObject* ui = playerUI.get()) ui->setActive(true);

    getGemCount.clear();
    auto gem = MatchData::GameBase("Game_Base_Gem_FreeForAll");
    // One counter for each entry of the gem row's list, all starting at zero; the list's length
    // decides how many gem kinds can be counted.
    getGemCount.assign(MSPSize(gem->Var_list_int_0), 0);
    starPointCount = 0;
    // These counters on the screen belong to the user, so a bot's reset must not announce anything
    // here.
    if (playerType == GameDefine::PlayerType::Player) {
        MatchEvents& events = MatchEvents::of(engine());
        events.KillCountChanged.invoke(killCount);
        events.StarCountChanged.invoke(starPointCount);
    }

    Init_SpeedForceFx();
    switch (playerType) {
    case GameDefine::PlayerType::AI:
        gameObject().setTag("Untagged");
        assert(playerAIBot && "a bot's character carries its brain");
        SetAINickName();
        SetRandomPlayerModel();
        // Sent once the name and model are in place, so listeners can use both; the bot's brain
        // starts after them.
        MatchEvents::of(engine()).PlayerInitialised.invoke(*this);
        if (Player_AIBot* bot = playerAIBot.get()) bot->Init();
        break;
    case GameDefine::PlayerType::Player:
        gameObject().setTag("Player");
        characterKey = SelectedCharacterKey();
        if (InstantDeviceID* id = MatchData::DeviceID()) playerNickName = id->GetNickName();
        SetPlayerModel();
        MatchEvents::of(engine()).PlayerInitialised.invoke(*this);
        break;
    default:
        // Any other type stops here, without Status, zone damage, size or weapon set-up.
        return;
    }
    // Must come before the speed is read below, because FinalMoveSpeed is asked of this same
    // Status.
    if (Status* s = status.get()) s->Init(*this);
    StartCheckBattleZoneDamage();
    SetCharacterSize();
    MatchEvents::of(engine()).EnergyChanged.invoke(*this);
    if (Status* s = status.get()) MaxStableMoveSpeed = s->FinalMoveSpeed();
    lastAttackPlayer.reset();
    canAttack_Delay = true;
    ResetAttack();  // a mark left held by the last match would swallow the next press
    Init_Weapon();
    MatchEvents::of(engine()).ScoreChanged.invoke(*this, 0);
}

std::string Player::SelectedCharacterKey() {
    std::string key = MatchData::UserData().GetCharacterSelected();
    // The key becomes a resource path: only a row of the Character table may name one.
    if (!key.empty() && MatchData::Store().GetDataList_MSP_Character()->contains(key)) return key;
    return kDefaultCharacterKey;
}

void Player::SetAINickName() {
    playerNickName = DrawNickName(MatchData::GameBase("Game_Base_AI_NickName")->Var_list_string_0, engine::random());
}

// An empty list, a null entry and an empty entry all give kDefaultNickName, so a character is
// never left without a name.
std::string Player::DrawNickName(const MSPTextList& names, engine::Random& random) {
    size_t count = MSPSize(names);
    if (count == 0) return kDefaultNickName;
    int i = random.range(0, std::max(1, static_cast<int>(count) - 1));
    const MSPText& name = (*names)[static_cast<size_t>(i)];
    return name && !name->empty() ? *name : kDefaultNickName;
}

void Player::SetPlayerModel() {
    // A pending model timer is dropped first, so it cannot fire once this model is in place.
    setPlayerSpecialModelTimer.dispose();
    setPlayerSpecialModelTimer = {};
    LoadModel("3D/Characters/" + characterKey, characterKey);
}

void Player::SetRandomPlayerModel() {
    int r = engine::random().range(0, kBotModelCount);
    std::string name = fmt::format("Character_{0}", r);
    LoadModel("3D/Characters/" + name, name);
}

void Player::LoadModel(const std::string& path, const std::string& name) {
    engine::GameObject* holder = modelPos.get();
    if (!holder) throw std::runtime_error("Player / model holder missing on " + gameObject().name());
    // A corpse left from the last life goes back to its pool; models are destroyed.
    if (engine::ObjectPool* etc = engine::Pools::of(engine()).find(MatchPools::kEtc))
        for (int i = holder->childCount() - 1; i >= 0; --i)
            if (engine::GameObject* c = holder->child(i); c && etc->isSpawned(*c)) etc->despawn(*c);
    // Runs after the pooled children have left the holder, since destroying one would take it from
    // its pool for good.
    GameUtils::DestroyChilds(holder->transform());
    engine::GameObject* model = engine().instantiate(path, holder);
    // By now the old model is gone, so a path that fails to load leaves the holder empty as well
    // as throwing.
    if (!model) throw std::runtime_error("Player / no character model " + path);
    model->setName(name);
    characterX = model->getComponent<Character_X>();
    // Shots leave from the model's muzzle; a model without one would never fire.
    assert(characterX && "a character model carries its Character_X at the root");
    GameUtils::ResetTransform(model->transform());
    GameUtils::SetLayerRecursively(*model, engine::layers::DynamicObjects);
    SetPlayerAnimator(*model);
}

void Player::SetPlayerAnimator(engine::GameObject& modelGO) {
    // The animator is expected on the first child of the model's first child. With another
    // hierarchy playerAnimator is null, and the animation methods then do nothing.
    engine::GameObject* first = modelGO.child(0);
    engine::GameObject* animated = first ? first->child(0) : nullptr;
    playerAnimator = animated ? animated->getComponent<engine::Animator>() : nullptr;
    // The motor moves the character; root motion from the clips would move the model a second
    // time.
    if (engine::Animator* a = playerAnimator.get()) a->applyRootMotion = false;
    PlayAnim_Idle();
}

void Player::SetCharacterSize() {
    UserSecureDataManager& user = MatchData::UserData();
    int lines = static_cast<int>(MatchData::Store().GetDataList_Status_Growth()->size());
    int sum = 0;
    // The levels come from the user's saved data whatever playerType is, so bots are scaled by the
    // user's growth too.
    for (int i = 0; i < lines; ++i) sum += static_cast<int>(user.GetStatusGrowthLevel(i, 0));
    auto row = MatchData::GameBase("Game_Base_CharacterSize_FreeForAll");
    // A zero divisor in the sheet means no growth in size rather than a crash.
    int steps = row->Var_int_0 != 0 ? sum / row->Var_int_0 : 0;
    // Integer division makes the size grow in steps. With a divisor of 10, 0.1 per step and a cap
    // of 0.5, a level sum of 25 gives 2 steps and size 1.2, while a sum of 80 is held at 1.5.
    float s = row->Var_float_1 * static_cast<float>(steps);
    if (s > row->Var_float_0) s = row->Var_float_0;
    float size = 1.f + s;
    if (engine::GameObject* rs = rotationScale.get()) {
        rs->transform().setLocalScale(engine::Vec3(size));
        rs->transform().setLocalEulerAngles({0.f, 180.f, 0.f});
    }
    if (engine::GameObject* f = forwardTransform.get()) f->transform().setLocalEulerAngles({0.f, 180.f, 0.f});
}

// Draws random points in the spawn disc and takes the first with no wall or fire marker within 5
// and no other character within 15. In a crowded arena all tested draws can fail, and then a point
// is used even if it is too close to something.
void Player::SetRandomPosition() {
    engine::Vec3 root = PlayerManager::ArenaCentre();
    engine::Vec3 p{0.f};
    bool found = false;
    for (int draw = 0; draw < kSpawnTestedDraws; ++draw) {
        p = GameUtils::RandomPositionInCircle(root, kSpawnDiscRadius);
        auto nearWalls = engine::physics().overlapSphere(p, kWallClearance);
        if (GameUtils::ComponentHitCheck<Wall_Factory>(nearWalls)) continue;
        if (GameUtils::ComponentHitCheck<CheckShowFireEffect>(nearWalls)) continue;
        if (GameUtils::SphereOverlapedOther<Player>(p, kPlayerClearance)) continue;
        found = true;
        break;
    }
    if (!found) {
        p = GameUtils::RandomPositionInCircle(root, kSpawnDiscRadius);
        GameUtils::Log("SetRandomPosition() 횟수 넘음 / " + gameObject().name());
    }
    // With a motor the move goes through it, as the motor keeps a position of its own.
    if (Motor) Motor->setPosition(p);
    else transform().setPosition(p);
}

void Player::StartCheckBattleZoneDamage() {
    CheckBattleZoneDamageTimerTime = MatchData::GameBase("Game_Base_RedZoneDamageTimeDelay_FreeForAll")->Var_float_0;
    float rate = MatchData::GameBase("Game_Base_RedZoneDamageRate_FreeForAll")->Var_float_0;
    // Stops the earlier timer first, so a repeated Init does not leave two timers dealing damage.
    StopCheckBattleZoneDamage();
    engine::Ref<Player> self(this);
    CheckBattleZoneDamageTimer = engine().timers().interval(
        CheckBattleZoneDamageTimerTime,
        [self, rate](int64_t) {
            if (Player* p = self.get()) p->ZoneDamageTick(rate);
        },
        &gameObject());
}

void Player::StopCheckBattleZoneDamage() {
    CheckBattleZoneDamageTimer.dispose();
    CheckBattleZoneDamageTimer = {};
}

void Player::ZoneDamageTick(float rate) {
    // The timer keeps running outside play, and this check is what makes its ticks harmless then.
    if (!inPlay()) return;
    Zone* zone = Zone::Instance();
    if (!zone || isDead) return;
    const Zone::ZoneCircleBase& c = zone->CurrentSafeZone;
    engine::Vec3 pos = transform().position();
    // Levelled with the circle's centre, so standing higher or lower does not count as distance.
    pos.y = c.Position.y;
    float d = engine::distance(c.Position, pos);
    // Exactly on the edge there is no damage. With FinalHP of 1000 and a rate of 0.05 each tick
    // outside costs 50, dealt without an attacker.
    if (d > c.Radius && status) AddDamage(nullptr, status->FinalHP() * rate, false, true);
}

// ================================================================== movement

void Player::ShowWaypointIndicator() {
    if (engine::EdgeIndicator* w = waypointIndicator.get()) w->setTracking(true);
}

void Player::HideWaypointIndicator() {
    if (engine::EdgeIndicator* w = waypointIndicator.get()) w->setTracking(false);
}

void Player::Rotate(engine::Vec3 lookAtPoint, float t) {
    if (isDead) return;
    lookAtPoint.y = 0.f;
    // A zero direction does not replace the last one, so the character goes on turning towards
    // where it was last told to look.
    if ((lookAtPoint.x != 0.f || lookAtPoint.z != 0.f) && lookAtPoint != LastLookAtPoint) LastLookAtPoint = lookAtPoint;
    // No direction has been given yet, and a zero vector has no rotation to turn to.
    if (LastLookAtPoint == engine::Vec3(0.f)) return;
    engine::GameObject* f = forwardTransform.get();
    if (!f) return;
    // Covers the fraction t of the remaining turn: 1 faces the target at once, and smaller values
    // approach it over repeated calls.
    f->transform().setRotation(engine::slerp(f->transform().rotation(), engine::lookRotation(LastLookAtPoint), t));
    // The scaled pivot takes over the yaw alone, so the body stays upright.
    if (engine::GameObject* rs = rotationScale.get())
        rs->transform().setLocalRotation(engine::fromYawDegrees(engine::yawDegrees(f->transform().rotation())));
}

void Player::MoveForward() {
    if (isDead) {
        _moveInputVector = engine::Vec3(0.f);
        return;
    }
    // Movement follows the pivot's present facing, not the direction asked for, so a character
    // still turning walks in a curve.
    if (engine::GameObject* f = forwardTransform.get()) _moveInputVector = f->transform().forward();
    MaxAirMoveSpeed = MaxStableMoveSpeed;
    AirAccelerationSpeed = MaxStableMoveSpeed;
    PlayFx_MoveDust01();
}

void Player::MoveStop() {
    // A dash keeps its input until it ends; clearing it here would stop the character midway.
    if (isDash) return;
    _moveInputVector = engine::Vec3(0.f);
    StopFx_MoveDust01();
}

// Raises the speed for the dash, then chains two timers: the first restores the speed, the second
// allows the next dash. With a duration of 0.3 and a charge time of 2, the dash ends at 0.3 s and
// canDash returns at 2.3 s.
void Player::StartDash() {
    if (isDead || !canDash) return;
    isDash = true;
    canDash = false;
    if (engine::Animator* a = playerAnimator.get()) a->setBool("Dash", true);
    Status* s = status.get();
    float duration = s ? s->Status_Type_DashDuration : 0.f;
    float charge = s ? s->Status_Type_DashChargeTime : 0.f;
    if (engine::Animator* a = playerAnimator.get())
        if (a->gameObject().childCount() > 0) ShowSpeedForce(a->gameObject().child(0), 2.f * duration);
    if (s) MaxStableMoveSpeed = s->FinalDashSpeed();
    engine::Ref<Player> self(this);
    dashTimer_.dispose();
    dashTimer_ = engine().timers().after(
        duration,
        [self, charge] {
            Player* p = self.get();
            if (!p) return;
            p->isDash = false;
            // A character that died during its dash keeps its speed at 0.
            p->MaxStableMoveSpeed = p->isDead || !p->status ? 0.f : p->status->FinalMoveSpeed();
            if (!p->isDead)
                if (engine::Animator* a = p->playerAnimator.get()) a->setBool("Dash", false);
            if (p->IsUser())
                if (InGameControllerManager* c = GamePlay::Find(&GamePlay::inGameControllerManager))
                    c->StartCoolTime_ButtonB(charge);
            // The same handle now holds the charge timer, so disposing it cancels whichever phase
            // is running.
            p->dashTimer_ = p->engine().timers().after(
                charge,
                [self] {
                    if (Player* q = self.get()) q->canDash = true;
                },
                &p->gameObject());
        },
        &gameObject());
}

void Player::PlayAnim_Idle() {
    if (isDead) return;
    if (engine::Animator* a = playerAnimator.get()) {
        a->setBool("ToWalk", false);
        a->setBool("ToRun", false);
        a->setTrigger("ToIdle");
    }
}

void Player::PlayAnim_SetMoving(bool isOn) {
    // During a dash the flag stays as it is, so steering does not disturb the dash animation.
    if (isDead || isDash) return;
    if (engine::Animator* a = playerAnimator.get()) a->setBool("Moving", isOn);
}

void Player::PlayAnim_SetDash(bool isOn) {
    if (isDead) return;
    if (engine::Animator* a = playerAnimator.get()) a->setBool("Dash", isOn);
}

void Player::Init_SpeedForceFx() {
    // Cancels the hide timer of an earlier trail, which would otherwise cut short the one
    // ShowSpeedForce is about to start.
    speedForceTimer_.dispose();
    if (engine::TrailEffect* t = speedForceFx.get()) {
        t->gameObject().setActive(false);
        t->setEmitting(false);
        t->clearTarget();
    }
}

void Player::ShowSpeedForce(engine::GameObject* tr, float time) {
    engine::TrailEffect* t = speedForceFx.get();
    if (!t) return;
    Init_SpeedForceFx();
    t->setTarget(tr);
    t->setEmitting(true);
    t->gameObject().setActive(true);
    engine::Ref<engine::TrailEffect> trail(t);
    speedForceTimer_ = engine().timers().after(
        time,
        [trail] {
            if (engine::TrailEffect* x = trail.get()) {
                x->gameObject().setActive(false);
                x->setEmitting(false);
                x->clearTarget();
            }
        },
        &gameObject());
}

void Player::PlayFx_MoveDust01() {
    engine::GameObject* anchor = fxMoveDust01Pos.get();
    // MoveForward asks for dust at each call, and a child already on the anchor means it is
    // showing, so one puff is kept instead of a growing pile.
    if (!anchor || anchor->childCount() > 0) return;
    if (engine::GameObject* f = forwardTransform.get()) anchor->transform().setLocalScale(f->transform().localScale());
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(MatchPools::kEffect);
    engine::GameObject* dust = pool ? pool->spawn("FX_MoveDust_01", anchor) : nullptr;
    if (!dust) return;
    GameUtils::ResetTransform(dust->transform());
    GameUtils::SetLayerRecursively(*dust, engine::layers::DynamicObjects);
}

void Player::StopFx_MoveDust01() {
    engine::GameObject* anchor = fxMoveDust01Pos.get();
    if (!anchor) return;
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(MatchPools::kEffect);
    // Takes the first child each time, since the one before has left the anchor. The limit of 100
    // ends the loop even if a child fails to leave.
    for (int i = 0; i < 100 && anchor->childCount() > 0; ++i) {
        engine::GameObject* c = anchor->child(0);
        if (pool && pool->isSpawned(*c)) pool->despawn(*c, GamePlay::Find(&GamePlay::tempPos));
        else c->setParent(GamePlay::Find(&GamePlay::tempPos), true);
    }
}

void Player::UpdateVelocity(engine::Vec3& v, float dt) {
    engine::KinematicCharacterMotor* m = Motor.get();
    if (!m) return;
    const engine::CharacterGroundingReport& g = m->groundingStatus();
    engine::Vec3 up = m->characterUp();
    if (g.isStableOnGround) {
        float mag = glm::length(v);
        engine::Vec3 n = g.groundNormal;
        // At an edge where snapping is prevented, the normal is chosen by the side the velocity
        // points to: the outer one when moving away from the ground point, the inner one
        // otherwise.
        if (mag > 0.f && g.snappingPrevented)
            n = glm::dot(v, m->position() - g.groundPoint) >= 0.f ? g.outerGroundNormal : g.innerGroundNormal;
        engine::Vec3 right = glm::cross(_moveInputVector, up);
        // The two cross products tilt the input along the ground, and the original length is put
        // back, so a slope does not change the speed asked for. On flat ground the input (1, 0, 0)
        // comes out unchanged.
        engine::Vec3 input = engine::safeNormalize(glm::cross(n, right)) * glm::length(_moveInputVector);
        engine::Vec3 target = input * MaxStableMoveSpeed;
        // The exponential makes the approach to the target independent of the frame rate: a
        // sharpness of 15 and dt of 0.02 close about 26% of the gap. The clamp prevents
        // overshooting.
        float k = std::clamp(1.f - std::exp(-StableMovementSharpness * dt), 0.f, 1.f);
        v = v + (target - v) * k;
    } else {
        if (glm::dot(_moveInputVector, _moveInputVector) > 0.f) {
            engine::Vec3 a = _moveInputVector * AirAccelerationSpeed * dt;
            engine::Vec3 h = projectOnPlane(v, up);
            if (glm::length(h) < MaxAirMoveSpeed) {
                // Adds just enough to reach the limit: at speed 5 with a limit of 6, a push of 2
                // straight ahead becomes 1.
                a = clampLength(h + a, MaxAirMoveSpeed) - h;
            } else if (glm::dot(h, a) > 0.f) {
                // Already at the limit, so the forward part is dropped and the sideways part can
                // still steer.
                a = projectOnPlane(a, engine::safeNormalize(h));
            }
            if (g.foundAnyGround && glm::dot(v + a, a) > 0.f) {
                // The horizontal direction of the unstable slope's normal. Removing the push along
                // it keeps air control from driving the character up a slope it cannot stand on.
                engine::Vec3 o = engine::safeNormalize(glm::cross(glm::cross(up, g.groundNormal), up));
                a = projectOnPlane(a, o);
            }
            v = v + a;
        }
        v = v + Gravity * dt;
        // Dividing by 1 + Drag * dt shrinks the velocity without reversing it, even on a long
        // frame, as long as Drag is not negative.
        v = v * (1.f / (1.f + Drag * dt));
    }
    if (glm::dot(_internalVelocityAdd, _internalVelocityAdd) > 0.f) {
        // Without leaving the ground first, the motor's snapping could hold the character down and
        // swallow an upward push. The added velocity is used once and then cleared.
        m->leaveGround(0.1f);
        v = v + _internalVelocityAdd;
        _internalVelocityAdd = engine::Vec3(0.f);
    }
}

bool Player::IsColliderValidForCollisions(engine::Collider& collider) {
    // The motor ignores other characters, so they pass through each other instead of blocking.
    return collider.gameObject().getComponent<Player>() == nullptr;
}

// ================================================================== life

Player* Player::InLife(const engine::ObjectRef& self, uint32_t life) {
    // Finds the character again for a delayed callback and checks that it is still in the same
    // life. A callback made in life 3 gets null after a disable and enable, because life_ is then
    // 4.
    engine::GameObject* o = self.get();
    Player* p = o ? o->getComponent<Player>() : nullptr;
    return p && static_cast<uint32_t>(p->life_) == life && p->isActiveAndEnabled() ? p : nullptr;
}

engine::Subscription Player::StartPlainTimer(double seconds, std::function<void()> fire) {
    // Unlike the other timers here, this one is not tied to the object, so it can fire after the
    // character is hidden and its callback has to check for that.
    return engine().timers().after(seconds, std::move(fire));
}

void Player::SetScale(engine::ObjectRef& obj, const engine::Vec3& s) {
    if (engine::GameObject* o = obj.get()) o->transform().setLocalScale(s);
}

void Player::onEnable() {
    // Counted up at each enable, which makes callbacks from the earlier life fail the InLife
    // check.
    ++life_;
    if (engine::GameObject* ui = playerUI.get()) ui->setActive(true);
    if (engine::GameObject* w = weaponPos.get()) w->setActive(true);
    engine::Vec3 one(1.f);
    SetScale(forwardTransform, one);
    // This undoes the growth in size, so SetCharacterSize has to run after enabling, as it does in
    // Init.
    SetScale(rotationScale, one);
    SetScale(weaponPos_Rotator, one);
    SetScale(modelPos, one);
    SetScale(weaponPos, one);
    SetScale(fxMoveDust01Pos, one);
    SetScale(fxHit01Pos, one);
    SetScale(fxGetItem0Pos, one);
    SetScale(fxHeal0Pos, one);
}

void Player::onDisable() {
    // onEnable does not start this timer again; Init does, so an enabled character takes no zone
    // damage until it is initialised.
    StopCheckBattleZoneDamage();
    ResetAttack();
    if (engine::GameObject* ui = playerUI.get()) ui->setActive(false);
    if (engine::GameObject* w = weaponPos.get()) w->setActive(false);
}

}  // namespace duvuzev
