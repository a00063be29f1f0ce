/*
 * Keeps the arena stocked with pick-ups by comparing each container's child count with a limit
 * that moves with the zone's step. Init loads the tables and makes a fresh cancellation source, so
 * it comes before StartItemDropTimer, which fills at once and then checks at an interval. Each
 * check starts coroutines only for kinds that are short, and these place one object per frame
 * until their container is full. AllDestroy cancels the coroutines, stops the timer and returns
 * the objects to their pools.
 */
#include "match/spawn/ItemDropManager.h"

#include <string>

#include "app/GameDefine.h"
#include "app/GameUtils.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/flow/MatchPools.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/Wall_Factory.h"
#include "match/zone/Zone.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

namespace {
constexpr float kDropRadius = 40.f;
constexpr float kDropClearance = 2.f;

engine::Vec3 freePoint() {
    // The circle lies around the user container's position, the same centre that PlayerManager
    // gives out, and Wall_Factory is the kind of obstacle the point has to avoid.
    return GameUtils::RandomPositionInCircleExceptCollision<Wall_Factory>(PlayerManager::ArenaCentre(), kDropRadius,
                                                                          kDropClearance);
}

engine::GameObject* parkingPos() {
    return GamePlay::Find(&GamePlay::tempPos);
}
}  // namespace

int ItemDropManager::Limit(float ratio, int base) {
    float v = ratio * static_cast<float>(base);
    // The cast drops the fraction: 0.75 x 10 gives 7.5 and so a limit of 7, while 0.2 x 4 gives
    // 0.8 and so no pick-up at all.
    return static_cast<int>(v);
}

void ItemDropManager::Init() {
    GameUtils::Log("Init()");
    // A cancelled source stays cancelled. After AllDestroy, loops given a token of the old source
    // would stop before their first pass, so each preparation needs a new one.
    _cancellationTokenSource = engine::CancellationSource();
    DataLoad();
}

void ItemDropManager::DataLoad() {
    Game_Base_Gem_FreeForAll = MatchData::GameBase("Game_Base_Gem_FreeForAll");
    Game_Base_RandomBox_FreeForAll = MatchData::GameBase("Game_Base_RandomBox_FreeForAll");
    Game_Base_HealingKit_FreeForAll = MatchData::GameBase("Game_Base_HealingKit_FreeForAll");
    Game_Base_StarPoint_FreeForAll = MatchData::GameBase("Game_Base_StarPoint_FreeForAll");
    Game_Base_GetRatio_FreeForAll = MatchData::GameBase("Game_Base_GetRatio_FreeForAll");
}

void ItemDropManager::SetItemFirst() { GameUtils::Log("SetItemFirst()"); }

void ItemDropManager::StartItemDropTimer() {
    GameUtils::Log("StartItemDropTimer()");
    // The old timer goes first, so a repeated start doesn't leave two timers checking side by
    // side.
    StopItemDropTimer();
    CheckItemAndSpawn();
    engine::Ref<ItemDropManager> self(this);
    itemDropTimer = engine().timers().interval(
        findLoopTime,
        [self](int64_t) {
            // The callback holds a Ref and not a bare pointer, so a firing after the component is
            // gone does nothing.
            if (ItemDropManager* m = self.get()) m->CheckItemAndSpawn();
        },
        &gameObject());
}

void ItemDropManager::StopItemDropTimer() {
    GameUtils::Log("StopItemDropTimer()");
    itemDropTimer.dispose();
    itemDropTimer = {};
}

void ItemDropManager::CheckItemAndSpawn() {
    GameUtils::Log("CheckItemAndSpawn()");
    // The loops of one firing share this source, so a single cancel in AllDestroy reaches them
    // all, including those left from earlier firings since Init.
    engine::CancellationToken token = _cancellationTokenSource.token();
    // A loop is started only where its first pass would place something: a firing with every
    // container full (most of them, and the whole idle menu) starts no task, so it allocates
    // nothing. What the loops place, and in which order, is as before.
    if (WantsMore(randomBoxPos, Game_Base_RandomBox_FreeForAll))
        TopUpLoop(MatchPools::kRandomBox, "RandomBox_0", Game_Base_RandomBox_FreeForAll, randomBoxPos, token)
            .forget("ItemDropManager / random boxes");
    if (WantsMore(healingKitPos, Game_Base_HealingKit_FreeForAll))
        TopUpLoop(MatchPools::kHealingKit, "HealingKit_0", Game_Base_HealingKit_FreeForAll, healingKitPos, token)
            .forget("ItemDropManager / healing kits");
    if (WantsMore(starPointPos, Game_Base_StarPoint_FreeForAll))
        TopUpLoop(MatchPools::kStarPoint, "StarPoint_0", Game_Base_StarPoint_FreeForAll, starPointPos, token)
            .forget("ItemDropManager / star points");
    if (GemsWantMore()) TopUpGems(token).forget("ItemDropManager / gems");
}

// The first pass's test of TopUpLoop; a table that fails it leaves the loop to report that.
bool ItemDropManager::WantsMore(const engine::ObjectRef& container,
                                const std::shared_ptr<const MSP_Game_Base>& kindRow) const {
    if (!container || !kindRow) return false;
    try {
        return BelowLimit(*container.get(), kindRow->Var_int_0);
    } catch (const MSPError&) {
        // Returning true starts the loop, which meets the same error on its first pass and logs
        // it. Returning false would hide a short table.
        return true;
    }
}

// Whether TopUpGems would place any gem: a kind below its limit (or a table that fails).
bool ItemDropManager::GemsWantMore() const {
    if (!Game_Base_Gem_FreeForAll) return false;
    try {
        for (size_t z = 0; z < static_cast<size_t>(GameDefine::kGemTypeCount) && z < gemPos.size(); ++z) {
            if (!gemPos[z]) continue;  // the loop passes a missing container over
            if (BelowLimit(*gemPos[z].get(), GemBase(z))) return true;
        }
    } catch (const MSPError&) {
        return true;
    }
    return false;
}

bool ItemDropManager::BelowLimit(const engine::GameObject& container, int base) const {
    // The test is strict: with a limit of 7, six children allow one more and seven allow none.
    // When a later step lowers the limit, surplus pick-ups stay and spawning waits until enough
    // have been taken.
    return container.childCount() < Limit(RatioNow(), base);
}

int ItemDropManager::GemBase(size_t kind) const {
    const auto& row = Game_Base_Gem_FreeForAll;
    return MatchData::At(row->Var_list_int_0, kind, row->Key, "Var_list_int_0");
}

float ItemDropManager::RatioNow() const {
    const Zone* zone = Zone::Instance();
    // Without a zone, or with a negative step, the first ratio applies. A step past the end of the
    // list is left to MatchData::At, whose error ends the loop that asked.
    int step = zone ? zone->CurStep() : 0;
    const auto& row = Game_Base_GetRatio_FreeForAll;
    if (!row) throw MSPMissingRowError("Game_Base_GetRatio_FreeForAll");
    return MatchData::At(row->Var_list_float_0, static_cast<size_t>(step < 0 ? 0 : step), row->Key, "Var_list_float_0");
}

engine::Task<void> ItemDropManager::TopUpLoop(const char* poolName, const char* templateName,
                                              std::shared_ptr<const MSP_Game_Base> kindRow, engine::ObjectRef container,
                                              engine::CancellationToken token) {
    engine::Ref<ItemDropManager> self(this);
    // Counted up here and down once after the handlers, so a loop that ends by its limit, by
    // cancellation or by a table error is still taken off the count.
    ++runningLoops_;
    try {
        for (int pass = 0; pass < kMaxPasses && !token.isCancellationRequested(); ++pass) {
            if (!self || !container || !kindRow) break;
            // The limit is worked out again on each pass, so a zone step during the loop takes
            // effect at once. No frame wait lies between this test and the spawn, so loops of two
            // firings that overlap on one container don't overshoot the limit together.
            if (!BelowLimit(*container.get(), kindRow->Var_int_0)) break;
            engine::ObjectPool* pool = engine::Pools::of(engine()).get(poolName);
            engine::GameObject* obj = pool ? pool->spawn(templateName, container.get()) : nullptr;
            if (!obj) break;
            obj->transform().setPosition(freePoint());
            GameUtils::SetLayerRecursively(*obj, engine::layers::DynamicObjects);
            // Cancellation during the wait arrives as OperationCanceled. That is a normal end, so
            // its handler logs nothing.
            co_await engine::endOfFrame(token);
        }
    } catch (const engine::OperationCanceled&) {
    } catch (const MSPError& e) {
        // A short ratio list ends this loop; the next firing tries again.
        GameUtils::Error(std::string("ItemDropManager / CheckItemAndSpawn / ") + e.what());
    }
    // The component may have gone during a frame wait, and its counter with it.
    if (self) --runningLoops_;
}

engine::Task<void> ItemDropManager::TopUpGems(engine::CancellationToken token) {
    engine::Ref<ItemDropManager> self(this);
    ++runningLoops_;
    try {
        for (int z = 0; z < GameDefine::kGemTypeCount; ++z) {
            for (int pass = 0; pass < kMaxPasses; ++pass) {
                // The order matters: self is tested before the members are read. The break leaves
                // only the inner loop, and the remaining kinds then fail the same test without
                // waiting.
                if (!self || token.isCancellationRequested() || !Game_Base_Gem_FreeForAll) break;
                if (static_cast<size_t>(z) >= gemPos.size() || !gemPos[static_cast<size_t>(z)]) break;
                // Kinds are filled one after the other, at one gem per frame: if kind 0 lacks
                // three and kind 1 lacks two, the gems take five frames.
                if (!BelowLimit(*gemPos[static_cast<size_t>(z)].get(), GemBase(static_cast<size_t>(z)))) break;
                SpawnGem(z, freePoint());
                co_await engine::endOfFrame(token);
            }
        }
    } catch (const engine::OperationCanceled&) {
    } catch (const MSPError& e) {
        // The handler stands outside both loops, so a base list too short for one kind also ends
        // the turn of the kinds after it.
        GameUtils::Error(std::string("ItemDropManager / CheckItemAndSpawn / ") + e.what());
    }
    if (self) --runningLoops_;
}

void ItemDropManager::SpawnGem(int index, const engine::Vec3& pos) {
    // Only the index and the container are checked here. The limit is the caller's matter, so a
    // direct call can go beyond it.
    if (index < 0 || static_cast<size_t>(index) >= gemPos.size() || !gemPos[static_cast<size_t>(index)]) return;
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(MatchPools::kGem);
    // One index picks both template and container: Gem_2 goes under gemPos[2], which keeps each
    // kind's child count its own.
    engine::GameObject* obj = pool ? pool->spawn("Gem_" + std::to_string(index), gemPos[static_cast<size_t>(index)].get()) : nullptr;
    if (!obj) return;
    obj->transform().setPosition(pos);
    GameUtils::SetLayerRecursively(*obj, engine::layers::DynamicObjects);
}

void ItemDropManager::ReturnAll(engine::ObjectRef& container, const char* poolName) {
    engine::GameObject* c = container.get();
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(poolName);
    if (!c) return;
    engine::despawnChildren(pool, *c, parkingPos());
}

void ItemDropManager::AllDestroy() {
    // Cancelling and stopping the timer come before the returns. Otherwise a loop waiting for its
    // next frame, or a new firing, could refill containers that were just emptied.
    _cancellationTokenSource.cancel();
    StopItemDropTimer();
    ReturnAll(healingKitPos, MatchPools::kHealingKit);
    ReturnAll(starPointPos, MatchPools::kStarPoint);
    ReturnAll(randomBoxPos, MatchPools::kRandomBox);
    for (engine::ObjectRef& g : gemPos) ReturnAll(g, MatchPools::kGem);
}

}  // namespace duvuzev
