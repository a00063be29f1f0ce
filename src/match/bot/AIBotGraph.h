#pragma once
// The bots' decision graph as data: the states, events and timings every bot plays on its
// GraphRunner. Built once and shared read-only by every runner (it holds no match state: its
// actions find the brain on the runner's object).
//
//   Start     --AI_Start--> Decide
//   Decide    enter: DecisionIdle; the first decision since the set-up also starts the
//             neighbour check; then one of Idle / Move / Attack / FindItem by the code drawn
//   Idle      waits idleTime (1 s) --> Decide
//   Move      enter: DecisionMove                --Finished--> Decide
//   FindItem  enter: ActionFindItem              --Finished--> Decide
//   Attack    enter: FindOtherPlayer(profile range); no target: Finished; else the attack
//             check starts. exit: the attack check stops.   --Finished--> Decide
//   RunAway   enter: ActionRunAway               --Finished--> Decide
//   any state --ToAttack--> Attack, --ToRunAway--> RunAway
//
// Every activity also has a time-out back to Decide, so a bot that cannot reach its point
// (it orbits it, or is pushed away) gives up and decides again.

#include <memory>

#include "platform/graph/DecisionGraph.h"

namespace duvuzev {

class AIBotGraph {
public:
    static constexpr const char* kStart = "Start";
    static constexpr const char* kDecide = "Decide";
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kMove = "Move";
    static constexpr const char* kAttack = "Attack";
    static constexpr const char* kFindItem = "FindItem";
    static constexpr const char* kRunAway = "RunAway";

    // Seconds an activity may last before the bot decides again.
    static constexpr float kMoveTimeout = 12.f;
    static constexpr float kFindItemTimeout = 12.f;
    static constexpr float kAttackTimeout = 20.f;
    static constexpr float kRunAwayTimeout = 12.f;
    static constexpr float kIdleTime = 1.f;

    // The shared graph (built on first use).
    static std::shared_ptr<const engine::DecisionGraph> Get();
    static std::shared_ptr<engine::DecisionGraph> Build();
};

}  // namespace duvuzev
