/*
 * Shapes the zone for a match from its master data row and looks after the scenery that goes with
 * it, the exit ship and the fire patches. Init prepares everything, StartBattleZone sets the
 * zone's own wait and shrink sequence going, and ResetBattleZone stops it and returns the pooled
 * objects. The stepping itself belongs to Zone; this class fills the circle list that Zone walks
 * through.
 */
#include "match/zone/BattleRoyaleZone.h"

#include <stdexcept>
#include <string>

#include "app/GameUtils.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/flow/MatchPools.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/Spaceship_X.h"
#include "match/zone/Zone.h"
#include "match/zone/ZoneCircle.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

namespace {
constexpr float kLastCentreRadius = 40.f;
constexpr float kFireRadius = 50.f;
constexpr float kFireClearance = 5.f;
}  // namespace

// Runs before the lists are used, because the first and last radius are read without a further
// check. Five radii with four waits pass; five radii with six waits throw.
void BattleRoyaleZone::CheckZoneRow(const MSP_Game_Base& row) {
    std::string key = row.Key.value_or(kZoneRow);
    size_t radii = MSPSize(row.Var_list_int_0);
    if (radii < 2) throw std::runtime_error(key + ": a zone needs at least two radii in Var_list_int_0");
    if (MSPSize(row.Var_list_float_0) > radii)
        throw std::runtime_error(key + ": more waits (Var_list_float_0) than radii");
    if (MSPSize(row.Var_list_float_1) > radii)
        throw std::runtime_error(key + ": more shrink times (Var_list_float_1) than radii");
}

// The order matters: the ship is parked at the last centre, so that must be drawn first, and the
// enlargement comes last because SetupCircles overwrites the current circle.
void BattleRoyaleZone::Init() {
    if (!zone) throw std::runtime_error("BattleRoyaleZone / no zone");
    zone->SetupCircles();
    SetRandomLastZone();
    SetExitSpaceShip();
    SetScaleFirstZone();
}

void BattleRoyaleZone::SetRandomLastZone() {
    auto row = MatchData::GameBase(kZoneRow);
    CheckZoneRow(*row);
    const std::vector<int32_t>& radii = *row->Var_list_int_0;
    Zone& z = *zone;
    // Set before SetupCircles, which uses it to decide how many circles lie between the first and
    // the last.
    z.StepsToEnd = static_cast<int>(radii.size());
    if (ZoneCircle* f = firstZoneCircle.get()) f->Radius = static_cast<float>(radii.front());
    if (ZoneCircle* l = lastZoneCircle.get()) {
        l->Radius = static_cast<float>(radii.back());
        l->transform().setLocalPosition(GameUtils::RandomPositionInCircle(engine::Vec3(0.f), kLastCentreRadius));
    }
    z.SetupCircles();
    // Replaces the interpolated radii with the row's, index by index; the centres stay as
    // interpolated. The zone's current and next circle are copies and do not follow, but the first
    // wait copies both from this list again.
    for (size_t i = 0; i < radii.size() && i < z.ZoneCircles.size(); ++i)
        z.ZoneCircles[i].PositionAndRadius.Radius = static_cast<float>(radii[i]);
    for (size_t i = 0; i < MSPSize(row->Var_list_float_0) && i < z.ZoneCircles.size(); ++i)
        z.ZoneCircles[i].StartDelay = (*row->Var_list_float_0)[i];
    for (size_t i = 0; i < MSPSize(row->Var_list_float_1) && i < z.ZoneCircles.size(); ++i)
        z.ZoneCircles[i].ShrinkingTime = (*row->Var_list_float_1)[i];
}

// Can be called repeatedly: a ship already back in the pool is not despawned again, and the
// reference is dropped in either case.
void BattleRoyaleZone::ReturnShip() {
    Spaceship_X* ship = Spaceship_0.get();
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(MatchPools::kEtc);
    if (ship && pool && pool->isSpawned(ship->gameObject())) pool->despawn(ship->gameObject());
    Spaceship_0.reset();
}

void BattleRoyaleZone::SetExitSpaceShip() {
    GameUtils::Log("SetExitSpaceShip()");
    // The previous ship goes back first, so a repeated set-up does not leave two of them out.
    ReturnShip();
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(MatchPools::kEtc);
    engine::GameObject* obj = pool ? pool->spawn("Spaceship_0", GamePlay::Find(&GamePlay::etcPos)) : nullptr;
    if (!obj) throw std::runtime_error("BattleRoyaleZone / no \"Spaceship_0\" from GamePlayPools_Etc");
    Spaceship_0 = obj->getComponent<Spaceship_X>();
    GameUtils::ResetTransform(obj->transform());
    GameUtils::SetLayerRecursively(*obj, engine::layers::DynamicObjects);
    // Comes after the transform reset, which would otherwise undo the placement. Without a last
    // marker the ship stays where the reset put it.
    if (ZoneCircle* l = lastZoneCircle.get()) obj->transform().setPosition(l->transform().position());
}

void BattleRoyaleZone::SetScaleFirstZone() {
    GameUtils::Log("SetScaleFirstZone()");
    // Only the current circle is enlarged, not the list, so the first wait restores the real
    // starting circle from ZoneCircles[0].
    if (zone) zone->CurrentSafeZone.Radius = kEnlargedRadius;
    for (engine::ObjectRef& v : zoneVisualizerList)
        if (v) v->transform().setLocalScale(engine::Vec3(kEnlargedRadius));
    SetRandomFireEffect();
}

void BattleRoyaleZone::SetRandomFireEffect() {
    GameUtils::Log("SetRandomFireEffect()");
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(MatchPools::kEffect);
    engine::GameObject* holder = fireEffectPos.get();
    if (!pool || !holder) return;
    for (int i = 0; i < kFirePatchCount; ++i) {
        // Spawned under the holder, whose children are what ResetRandomFireEffect later clears.
        engine::GameObject* patch = pool->spawn("FX_RangeCircle_Fire_01", holder);
        if (!patch) return;
        GameUtils::ResetTransform(patch->transform());
        GameUtils::SetLayerRecursively(*patch, engine::layers::DynamicObjects);
        patch->transform().setPosition(GameUtils::RandomPositionInCircleExceptCollision<Player>(
            PlayerManager::ArenaCentre(), kFireRadius, kFireClearance));
    }
}

void BattleRoyaleZone::StartBattleZone() {
    if (!zone) return;
    // A zone already stepping is stopped first: one match runs one zone sequence.
    zone->StopAll();
    zone->StartWaitingForNewSafeZone();
}

void BattleRoyaleZone::ResetBattleZone() {
    if (zone) zone->StopAll();
    // This scatters fresh patches too, so ResetRandomFireEffect has to come after it or they would
    // remain.
    SetScaleFirstZone();
    ReturnShip();
    ResetRandomFireEffect();
}

void BattleRoyaleZone::ResetRandomFireEffect() {
    GameUtils::Log("ResetRandomFireEffect()");
    engine::GameObject* holder = fireEffectPos.get();
    if (!holder) return;
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(MatchPools::kEffect);
    // Fixed before the loop so that it ends even if a child stays under the holder: 50 patches
    // allow at most 100 rounds.
    int bound = 2 * holder->childCount();
    for (int i = 0; i < bound && holder->childCount() > 0; ++i) {
        engine::GameObject* c = holder->child(0);
        // Where the pool is missing or refuses the object, it is detached instead, so child(0)
        // moves on to the next one.
        if (!pool || !pool->despawn(*c)) c->setParent(nullptr, true);
    }
}

void BattleRoyaleZone::ForceNextStep() {
    // Cuts a running wait short. During a shrink it starts again towards the same target from
    // where the circle is now.
    if (zone) zone->StartShrinkingSafeZone(zone->CurStep());
}

}  // namespace duvuzev
