#pragma once
// The pick-ups of the arena: random boxes, healing kits, star points and six kinds of gems,
// topped up every 5 s (first fill at once) to limits that follow the zone's current step:
// limit = trunc(ratio[CurStep] x base count), in single precision.
//
// A top-up runs four loops side by side, one spawn per loop per frame. Every loop ends at
// the clean-up (its cancellation is tested before each pass and at each frame wait), at its
// limit, after 100 passes, or when its ratio or base list is shorter than the index it needs
// (logged; the next firing tries again).
//
// Lifetime: a component of the match scene; the pick-ups belong to their pools.

#include <memory>
#include <string_view>
#include <vector>

#include "masterdata/MSP_Game_Base.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class ItemDropManager : public engine::Component {
public:
    static constexpr int kMaxPasses = 100;

    engine::ObjectRef healingKitPos;
    std::vector<engine::ObjectRef> gemPos;
    engine::ObjectRef starPointPos;
    engine::ObjectRef randomBoxPos;
    int findLoopTime = 5;
    engine::Subscription itemDropTimer;
    std::shared_ptr<const MSP_Game_Base> Game_Base_Gem_FreeForAll;
    std::shared_ptr<const MSP_Game_Base> Game_Base_RandomBox_FreeForAll;
    std::shared_ptr<const MSP_Game_Base> Game_Base_HealingKit_FreeForAll;
    std::shared_ptr<const MSP_Game_Base> Game_Base_StarPoint_FreeForAll;
    std::shared_ptr<const MSP_Game_Base> Game_Base_GetRatio_FreeForAll;
    int currentMapSizeGrade = 0;
    int maxMapSizeGrade = 5;
    engine::CancellationSource _cancellationTokenSource;

    void Init();
    void DataLoad();
    void SetItemFirst();
    void StartItemDropTimer();
    void StopItemDropTimer();
    void CheckItemAndSpawn();
    void SpawnGem(int index, const engine::Vec3& pos);
    void AllDestroy();

    // trunc(ratio[step] x base) in single precision (the rule of every limit).
    static int Limit(float ratio, int base);
    // Top-up loops still running (tests).
    int runningLoops() const { return runningLoops_; }

private:
    engine::Task<void> TopUpLoop(const char* poolName, const char* templateName,
                                 std::shared_ptr<const MSP_Game_Base> kindRow, engine::ObjectRef container,
                                 engine::CancellationToken token);
    engine::Task<void> TopUpGems(engine::CancellationToken token);
    float RatioNow() const;
    // The one test of every top-up: `container` holds fewer than its limit now (`base` scaled by
    // the ratio of the zone's step). Throws what a short table throws.
    bool BelowLimit(const engine::GameObject& container, int base) const;
    // The base count of gem kind `kind` (throws on a short list).
    int GemBase(size_t kind) const;
    bool WantsMore(const engine::ObjectRef& container, const std::shared_ptr<const MSP_Game_Base>& kindRow) const;
    bool GemsWantMore() const;
    void ReturnAll(engine::ObjectRef& container, const char* poolName);

    int runningLoops_ = 0;
};

}  // namespace duvuzev
