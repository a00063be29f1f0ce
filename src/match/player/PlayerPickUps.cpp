// Player: what pick-ups do to the character, and the short effects shown on it.
#include "match/player/Player.h"

#include <cstddef>

#include <fmt/format.h>

#include "app/GameUtils.h"
#include "match/effects/GameEffectManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/flow/MatchEvents.h"
#include "match/flow/MatchPools.h"
#include "match/status/Status.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

namespace {
constexpr double kShortFxSeconds = 1.0;
}  // namespace

// ================================================================== pick-ups and effects

void Player::PlayShortFx(engine::ObjectRef& anchorRef, const char* templateName) {
    engine::GameObject* anchor = anchorRef.get();
    if (!anchor) return;
    // The anchor takes the scale that TweenSize gives forwardTransform, so the effect matches the
    // character's present size. This comes before the spawn, while the anchor is the parent the
    // effect starts under.
    if (engine::GameObject* f = forwardTransform.get()) anchor->transform().setLocalScale(f->transform().localScale());
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(MatchPools::kEffect);
    engine::GameObject* fx = pool ? pool->spawn(templateName, anchor) : nullptr;
    if (!fx) return;
    GameUtils::ResetTransform(fx->transform());
    GameUtils::SetLayerRecursively(*fx, engine::layers::DynamicObjects);
    fx->setParent(GamePlay::Find(&GamePlay::tempPos), true);  // it stays where it showed; the character moves on
    GameEffectManager::ReturnToPoolAfter(*fx, MatchPools::kEffect, kShortFxSeconds);
}

void Player::PlayFx_Hit01() { PlayShortFx(fxHit01Pos, "FX_Hit_01"); }
void Player::PlayFx_GetItem() { PlayShortFx(fxGetItem0Pos, "FX_GetItem_0"); }
void Player::PlayFx_Heal() { PlayShortFx(fxHeal0Pos, "FX_Heal_0"); }

void Player::AddGold(double _addGold) {
    // The rate is a fraction added to one: with a rate of 0.25, a pick-up of 100 gold adds 125.
    // Without a status the plain amount is added.
    double rate = status ? status->Status_Type_BattleGetGold_Rate : 0.0;
    currentGold += (1.0 + rate) * _addGold;
}

void Player::GetHealingKit(GameDefine::HealingKitType /*healingKitType*/) {
    // Without a status nothing is healed and no EnergyChanged goes out. The kit's type plays no
    // part: every kit heals by the same row.
    if (!status) return;
    auto row = MatchData::GameBase("Game_Base_HealingKit_FreeForAll");
    status->AddHP(status->FinalHP_Recovery(row->Var_float_0));
    MatchEvents::of(engine()).EnergyChanged.invoke(*this);
}

void Player::AddGem(int gemIndex) {
    // Kinds run from 0 to the size of getGemCount minus one. Anything else is logged and counted
    // nowhere.
    if (gemIndex < 0 || static_cast<size_t>(gemIndex) >= getGemCount.size()) {
        GameUtils::Error(fmt::format("Player / AddGem / no gem kind {0}", gemIndex));
        return;
    }
    getGemCount[static_cast<size_t>(gemIndex)] += 1;
}

void Player::AddScore(int score) {
    // The score must be added first, because SetCharacterSizeInGame compares currentScore with its
    // thresholds. With thresholds 0, 100 and 300, going from 90 to 150 moves the level from 0 to
    // 1, while going on to 200 leaves the size alone.
    currentScore += score;
    CheckWeaponCountFromScore();
    MatchEvents::of(engine()).ScoreChanged.invoke(*this, currentScore);
    SetCharacterSizeInGame();
}

}  // namespace duvuzev
