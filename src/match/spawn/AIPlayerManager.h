#pragma once
// The bots of a preparation: spawned one per frame under aiPlayersPos until the match's
// character count (the user included) is reached, at most 100; started and stopped together.
//
// Lifetime: a component of the match scene; the bot objects belong to their pool.

#include <memory>

#include "masterdata/MSP_Game_Base.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/core/Timers.h"

namespace duvuzev {

class AIPlayerManager : public engine::Component {
public:
    static constexpr int kMaxSpawnPasses = 100;

    // The game keeps kMaxSpawnPasses; benchmarks of larger crowds raise it.
    int maxSpawnPasses = kMaxSpawnPasses;

    engine::ObjectRef aiPlayersPos;
    int findLoopTime = 5;
    engine::Subscription aiPlayerSpawnTimer;
    std::shared_ptr<const MSP_Game_Base> Game_Base_MaxCharacterCount_FreeForAll;

    void Init();
    engine::Task<void> StartAIPlayerSpawnTimerAsync();
    void StopAIPlayerSpawnTimer();
    void AllAIPlayer_StartAI();
    void AllAIPlayer_StopAI();
    void ShowWaypointIndicator();
    void ApplyStatus();
    void AllDestroy();

private:
    engine::Task<void> CheckAndSpawnAIPlayerAsync();
};

}  // namespace duvuzev
