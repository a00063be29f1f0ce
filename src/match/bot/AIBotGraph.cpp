#include "match/bot/AIBotGraph.h"

#include "match/bot/Player_AIBot.h"
#include "platform/core/GameObject.h"
#include "platform/graph/GraphRunner.h"

namespace duvuzev {

namespace {

constexpr const char* kToIdle = "Decided_Idle";
constexpr const char* kToMove = "Decided_Move";
constexpr const char* kToAttack = "Decided_Attack";
constexpr const char* kToFindItem = "Decided_FindItem";

Player_AIBot* brain(engine::GraphRunner& r) { return r.gameObject().getComponent<Player_AIBot>(); }

void decide(engine::GraphRunner& r) {
    Player_AIBot* b = brain(r);
    if (!b) return;
    b->DecisionIdle();
    // The neighbour check draws with the weights the decision loads: it starts after one.
    if (!b->neighbourCheckStarted()) b->CheckAroundPlayer();
    if (b->CheckDecisionIdle(1)) r.sendEvent(kToMove);
    else if (b->CheckDecisionIdle(2)) r.sendEvent(kToAttack);
    else if (b->CheckDecisionIdle(3)) r.sendEvent(kToFindItem);
    else r.sendEvent(kToIdle);
}

void attack(engine::GraphRunner& r) {
    Player_AIBot* b = brain(r);
    if (!b) return;
    b->FindOtherPlayer(b->AttackSearchRange());
    if (b->IsFindAttackTargetPlayer()) b->ActionAttackInterval_Start();
    else r.sendEvent(Player_AIBot::kEventFinished);
}

}  // namespace

std::shared_ptr<engine::DecisionGraph> AIBotGraph::Build() {
    auto g = std::make_shared<engine::DecisionGraph>();
    const char* finished = Player_AIBot::kEventFinished;
    g->state(kStart);
    g->state(kDecide, decide);
    g->state(kIdle);
    g->state(kMove, [](engine::GraphRunner& r) {
        if (Player_AIBot* b = brain(r)) b->DecisionMove();
    });
    g->state(kFindItem, [](engine::GraphRunner& r) {
        if (Player_AIBot* b = brain(r)) b->ActionFindItem();
    });
    g->state(kAttack, attack, [](engine::GraphRunner& r) {
        if (Player_AIBot* b = brain(r)) b->ActionAttackInterval_Stop();
    });
    g->state(kRunAway, [](engine::GraphRunner& r) {
        if (Player_AIBot* b = brain(r)) b->ActionRunAway();
    });
    g->setStart(kStart);
    g->on(kStart, Player_AIBot::kEventStart, kDecide);
    // Events of the brain that reach the start state before AI_Start change nothing.
    g->on(kStart, Player_AIBot::kEventAttack, kStart);
    g->on(kStart, Player_AIBot::kEventRunAway, kStart);
    g->on(kDecide, kToIdle, kIdle);
    g->on(kDecide, kToMove, kMove);
    g->on(kDecide, kToAttack, kAttack);
    g->on(kDecide, kToFindItem, kFindItem);
    // A decision cut off by the runner's bound on one dispatch is taken again.
    g->after(kDecide, kIdleTime, kDecide);
    for (const char* s : {kIdle, kMove, kFindItem, kAttack, kRunAway}) g->on(s, finished, kDecide);
    g->after(kIdle, kIdleTime, kDecide);
    g->after(kMove, kMoveTimeout, kDecide);
    g->after(kFindItem, kFindItemTimeout, kDecide);
    g->after(kAttack, kAttackTimeout, kDecide);
    g->after(kRunAway, kRunAwayTimeout, kDecide);
    g->onAny(Player_AIBot::kEventAttack, kAttack);
    g->onAny(Player_AIBot::kEventRunAway, kRunAway);
    return g;
}

std::shared_ptr<const engine::DecisionGraph> AIBotGraph::Get() {
    // Immutable once built and free of match state, so one copy serves every engine.
    static const std::shared_ptr<const engine::DecisionGraph> graph = Build();
    return graph;
}

}  // namespace duvuzev
