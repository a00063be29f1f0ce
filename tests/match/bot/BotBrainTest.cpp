#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "match/MatchRig.h"
#include "match/bot/AIBotGraph.h"
#include "match/bot/Player_AIBot.h"
#include "app/GameUtils.h"
#include "app/StaticSet.h"
#include "match/items/Gem_X.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/Wall_Factory.h"
#include "platform/graph/GraphRunner.h"
#include "platform/nav/Navigation.h"
#include "platform/pool/Pools.h"

namespace duvuzev {
namespace {

using engine::Vec3;
using Type = GameDefine::AIType;

// ---------------------------------------------------------------- the draws' bands

TEST(BotBands, TypeWeightsAtTheirEdges) {
    struct Case {
        int w0, w1, w2, r;
        Type previous, expected;
    } cases[] = {
        {3, 1, 1, 0, Type::None, Type::Attacker},  {3, 1, 1, 2, Type::None, Type::Attacker},
        {3, 1, 1, 3, Type::None, Type::Defender},  {3, 1, 1, 4, Type::None, Type::Collector},
        // Beyond the last band (never drawn with r < sum): the type stays.
        {3, 1, 1, 5, Type::Defender, Type::Defender},
        // All weights 0: r is 0 and no band holds it.
        {0, 0, 0, 0, Type::None, Type::None},      {0, 0, 0, 0, Type::Collector, Type::Collector},
        {0, 2, 0, 0, Type::None, Type::Defender},  {0, 0, 1, 0, Type::None, Type::Collector},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Player_AIBot::TypeCode(c.w0, c.w1, c.w2, c.r, c.previous), c.expected)
            << c.w0 << "," << c.w1 << "," << c.w2 << " r=" << c.r;
}

TEST(BotBands, DecisionWeightsAtTheirEdges) {
    struct Case {
        std::vector<float> w;
        float r;
        int code;
    } cases[] = {
        {{1, 1, 1}, 1.f, 1},     {{1, 1, 1}, 1.999f, 1}, {{1, 1, 1}, 2.f, 2}, {{1, 1, 1}, 2.999f, 2},
        {{1, 1, 1}, 3.f, 3},     {{1, 1, 1}, 3.999f, 3}, {{1, 1, 1}, 4.f, 0},  // idle only at the very top
        {{0, 0, 0}, 1.f, 0},                                                    // all zero: always idle
        {{0, 5, 0}, 1.f, 2},     {{0, 0, 5}, 1.f, 3},    {{2, 0, 0}, 3.f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Player_AIBot::DecisionCode(c.w, c.r), c.code) << c.w[0] << "," << c.w[1] << "," << c.w[2] << " r=" << c.r;
}

TEST(BotGraph, ThePlayedGraphPassesItsCheck) {
    auto g = AIBotGraph::Get();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->check(), "");
    // Every activity returns to the decision on "Finished" and has a time-out.
    for (const char* s : {AIBotGraph::kIdle, AIBotGraph::kMove, AIBotGraph::kAttack, AIBotGraph::kFindItem,
                          AIBotGraph::kRunAway}) {
        const int i = g->find(s);
        ASSERT_GE(i, 0) << s;
        EXPECT_EQ(g->targetOf(i, Player_AIBot::kEventFinished), g->find(AIBotGraph::kDecide)) << s;
        EXPECT_GE(g->at(i).timeout, 0.f) << s;
        EXPECT_EQ(g->targetOf(i, Player_AIBot::kEventAttack), g->find(AIBotGraph::kAttack)) << s;
        EXPECT_EQ(g->targetOf(i, Player_AIBot::kEventRunAway), g->find(AIBotGraph::kRunAway)) << s;
    }
}

// ---------------------------------------------------------------- one brain in a prepared match

// The first bot's brain on a recording graph: every event the brain sends is counted.
class BotBrainTest : public testing::MatchRig {
protected:
    void SetUp() override {
        start();
        for (Player* b : bots()) b->playerAIBot->Stop_AI();
        parkBots(2);
        // No fire patch under the two: a burn would start an engagement of its own.
        if (engine::GameObject* fire = hub->battleRoyaleZone->fireEffectPos.get()) fire->setActive(false);
        me = bots()[0];
        other = bots()[1];
        brain = me->playerAIBot.get();
        auto g = std::make_shared<engine::DecisionGraph>();
        for (const char* s : {"Listen", Player_AIBot::kEventFinished, Player_AIBot::kEventAttack, Player_AIBot::kEventRunAway})
            g->state(s, [this, name = std::string(s)](engine::GraphRunner&) { ++events[name]; });
        for (const char* e : {Player_AIBot::kEventFinished, Player_AIBot::kEventAttack, Player_AIBot::kEventRunAway})
            g->onAny(e, e);
        ASSERT_TRUE(brain->fsm->setGraph(g));
        ASSERT_TRUE(brain->fsm->start());
        events.clear();
        place(*me, {0.f, 0.f, 0.f});
        place(user(), {0.f, 0.f, -60.f});
        place(*other, {0.f, 0.f, 60.f});
        step(2);
    }
    int finished() { return events[Player_AIBot::kEventFinished]; }

    Player* me = nullptr;
    Player* other = nullptr;
    Player_AIBot* brain = nullptr;
    std::map<std::string, int> events;
};

TEST_F(BotBrainTest, FireStartsBelowSevenAndGivesUpBeyondFourteen) {
    struct Case {
        float at;
        bool fires, givesUp;
    } cases[] = {{6.99f, true, false}, {7.f, false, false}, {14.f, false, false}, {14.01f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        me->StopAttack();
        events.clear();
        place(*other, {c.at, 0.f, 0.f});
        step();
        brain->attackTargetPlayer = other;
        brain->ActionAttackInterval_Start();
        advance(0.25);  // one tick
        EXPECT_EQ(me->isStartAttack, c.fires);
        EXPECT_EQ(finished() == 1, c.givesUp);
        EXPECT_EQ(!brain->attackTargetPlayer, c.givesUp);
        brain->ActionAttackInterval_Stop();
        brain->actionAttackIntervalCancelTimer.dispose();
    }
}

TEST_F(BotBrainTest, GivesUpThreeSecondsAfterTheLastTickWithinSeven) {
    place(*other, {5.f, 0.f, 0.f});
    step();
    brain->attackTargetPlayer = other;
    brain->ActionAttackInterval_Start();
    advance(1.0);
    ASSERT_TRUE(me->isStartAttack);
    // Out to between 7 and 14 and kept there: the armed give-up runs on.
    place(*other, {10.f, 0.f, 0.f});
    const double last = engine().time().time;  // the last in-range tick was at most one period ago
    advance(2.5);
    EXPECT_EQ(finished(), 0);
    EXPECT_TRUE(brain->attackTargetPlayer);
    advance(3.0 + 0.3 - (engine().time().time - last));
    EXPECT_EQ(finished(), 1);
    EXPECT_FALSE(brain->attackTargetPlayer);
    EXPECT_FALSE(me->isStartAttack);
}

TEST_F(BotBrainTest, AGiveUpBeyondFourteenLeavesTheArmedOneRunning) {
    place(*other, {5.f, 0.f, 0.f});
    step();
    brain->attackTargetPlayer = other;
    brain->ActionAttackInterval_Start();
    advance(0.25);
    ASSERT_TRUE(brain->actionAttackIntervalCancelTimer.active());
    place(*other, {20.f, 0.f, 0.f});
    advance(0.25);
    EXPECT_EQ(finished(), 1);
    EXPECT_FALSE(brain->attackTargetPlayer);
    EXPECT_TRUE(brain->actionAttackIntervalCancelTimer.active());
    // The armed give-up fires 3 s after the last in-range tick, also over a new target.
    place(*other, {10.f, 0.f, 0.f});
    brain->attackTargetPlayer = other;
    advance(3.0);
    EXPECT_EQ(finished(), 2);
    EXPECT_FALSE(brain->attackTargetPlayer);
}

TEST_F(BotBrainTest, ADeadOrPooledCharacterStaysATarget) {
    place(*other, {4.f, 0.f, 0.f});
    step();
    // Search: a dead one whose body is still in its container is a candidate like any other.
    other->isDead = true;
    brain->FindOtherPlayer(100.f);
    EXPECT_EQ(brain->attackTargetPlayer.get(), other);
    // A target already set is kept, dead and far beyond the range, and chased anew.
    brain->FindOtherPlayer(1.f);
    EXPECT_EQ(brain->attackTargetPlayer.get(), other);
    EXPECT_TRUE(brain->setAITargetPositionTimer.active());
    // The attack check fires at it within 7.
    brain->ActionAttackInterval_Start();
    advance(0.25);
    EXPECT_TRUE(me->isStartAttack);
    EXPECT_EQ(brain->attackTargetPlayer.get(), other);
    brain->ActionAttackInterval_Stop();
    // A target back in its pool is not destroyed: the re-aim follows it to where the pool keeps it.
    engine::Pools::of(engine()).get("GamePlayPools_Player")->despawn(other->gameObject(), hub->tempPos.get());
    other->transform().setPosition(Vec3(3.f, 0.f, 9.f));
    advance(1.1);
    EXPECT_TRUE(brain->setAITargetPositionTimer.active());
    EXPECT_EQ(brain->aiTarget->transform().position(), other->transform().position());
}

TEST_F(BotBrainTest, NearestTargetTiesGoToTheUser) {
    place(user(), {0.f, 0.f, 4.f});
    place(*other, {4.f, 0.f, 0.f});
    step();
    brain->FindOtherPlayer(Player_AIBot::kNeighbourRange);
    EXPECT_EQ(brain->attackTargetPlayer.get(), &user());
    // Strictly within the range: at exactly 4 a range of 4 finds nobody.
    brain->attackTargetPlayer.reset();
    brain->FindOtherPlayer(4.f);
    EXPECT_FALSE(brain->attackTargetPlayer);
}

TEST_F(BotBrainTest, ArrivalNeedsLessThanHalfAMetreLeft) {
    struct Case {
        float length;
        bool arrives;
    } cases[] = {{1.0f, false}, {0.99f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        events.clear();
        engine::PathResult path;
        path.status = engine::NavPathStatus::Found;
        const Vec3 at = me->transform().position();
        path.points = {at, at + Vec3(c.length, 0.f, 0.f)};
        brain->OnPathComplete(path);
        brain->FollowPathStep(1.f / 60.f);
        // 0.5 is walked off around the bot: 0.5 left is not yet an arrival, 0.49 is.
        EXPECT_EQ(finished() == 1, c.arrives);
        EXPECT_EQ(brain->interpolator.valid(), !c.arrives);
        brain->interpolator.clear();
        me->MoveStop();
    }
}

TEST_F(BotBrainTest, AFailedPathSearchAnswersFinished) {
    engine::PathResult failed;  // status Failed, no points
    brain->OnPathComplete(failed);
    EXPECT_EQ(finished(), 1);
    EXPECT_FALSE(brain->searchPathToTargetTimer.active());
    EXPECT_EQ(me->_moveInputVector, Vec3(0.f));
    // A path found on the map is followed.
    brain->SetAITargetPosition(Vec3(6.f, 0.f, 0.f));
    ASSERT_TRUE(runUntil([&] { return finished() == 2; }, 300));
    EXPECT_LT(engine::distance(me->transform().position(), Vec3(6.f, 0.f, 0.f)), 1.5f);
}

TEST_F(BotBrainTest, ItemSearchGivesUpOnCandidatesOutsideTheNextCircle) {
    // 150 gems within reach of the bot, all outside the next safe circle.
    zone().NextSafeZone.Position = Vec3(500.f, 0.f, 500.f);
    zone().NextSafeZone.Radius = 10.f;
    engine::ObjectPool* pool = engine::Pools::of(engine()).get(Gem_X::kPool);
    hub->itemDropManager->AllDestroy();
    for (int i = 0; i < 150; ++i) {
        engine::GameObject* gem = pool->spawn("Gem_0", hub->itemDropManager->gemPos[0].get());
        gem->transform().setPosition(Vec3(float(i % 15) - 7.f, 0.f, float(i / 15) + 3.f));
    }
    const Vec3 before = brain->aiTarget->transform().position();
    brain->ActionFindItem();
    EXPECT_EQ(finished(), 1);
    EXPECT_EQ(brain->aiTarget->transform().position(), before);
    // One inside the circle and near: found as long as it is among the candidates.
    zone().NextSafeZone.Position = Vec3(0.f);
    zone().NextSafeZone.Radius = 300.f;
    brain->ActionFindItem();
    EXPECT_EQ(finished(), 1);
    EXPECT_NE(brain->aiTarget->transform().position(), before);
}

TEST_F(BotBrainTest, DestinationsAreWallFreePointsOfTheArenaWanderingOnesShiftedByTheBot) {
    // The wall test is made at the point drawn around the arena's centre; a wander destination
    // is that point used as an offset from the bot, at the bot's height; a run-away destination
    // is the point itself at height 0.
    zone().NextSafeZone.Position = Vec3(0.f);
    zone().NextSafeZone.Radius = 1000.f;
    place(*me, {7.f, 0.f, -3.f});
    step();
    const Vec3 centre = PlayerManager::ArenaCentre();
    const Vec3 bot = me->transform().position();
    for (int i = 0; i < 40; ++i) {
        brain->DecisionMove();
        const Vec3 t = brain->aiTarget->transform().position();
        const Vec3 drawn(t.x - bot.x, centre.y, t.z - bot.z);
        EXPECT_LE(engine::distance(drawn, centre), Player_AIBot::kWanderRadius + 1e-3f);
        EXPECT_FALSE(GameUtils::SphereOverlapedOther<Wall_Factory>(drawn, Player_AIBot::kWallClearance))
            << drawn.x << "," << drawn.z;
        EXPECT_FLOAT_EQ(t.y, bot.y);

        brain->ActionRunAway();
        const Vec3 r = brain->aiTarget->transform().position();
        EXPECT_LE(engine::distance(Vec3(r.x, centre.y, r.z), centre), Player_AIBot::kWanderRadius + 1e-3f);
        EXPECT_FALSE(GameUtils::SphereOverlapedOther<Wall_Factory>(Vec3(r.x, centre.y, r.z),
                                                                  Player_AIBot::kWallClearance));
        EXPECT_EQ(r.y, 0.f);
    }
}

TEST_F(BotBrainTest, ADestinationOutsideTheNextCircleIsRedrawnAHundredTimes) {
    // The next circle lies beyond every shifted point: each of the 100 tries is rejected.
    StaticSet::IsLog = true;
    zone().NextSafeZone.Position = Vec3(500.f, 0.f, 500.f);
    zone().NextSafeZone.Radius = 10.f;
    const Vec3 before = brain->aiTarget->transform().position();
    brain->DecisionMove();
    EXPECT_EQ(finished(), 1);
    EXPECT_FALSE(logged(engine::LogChannel::Debug, "이동 포인트 탐색 못함"));  // only a run-away failure says so
    brain->ActionRunAway();
    EXPECT_EQ(finished(), 2);
    EXPECT_TRUE(logged(engine::LogChannel::Debug, std::string("이동 포인트 탐색 못함 ") + brain->gameObject().name()));
    EXPECT_EQ(brain->aiTarget->transform().position(), before);
}

TEST_F(BotBrainTest, StopEndsEverySubscriptionAndTheFire) {
    place(*other, {4.f, 0.f, 0.f});
    step();
    brain->attackTargetPlayer = other;
    brain->FindOtherPlayer(10.f);
    brain->ActionAttackInterval_Start();
    brain->CheckAroundPlayer();
    advance(0.3);
    ASSERT_TRUE(me->isStartAttack);
    brain->Stop_AI();
    for (engine::Subscription* s : {&brain->searchPathToTargetTimer, &brain->setAITargetPositionTimer,
                                    &brain->actionAttackIntervalTimer, &brain->actionAttackIntervalCancelTimer,
                                    &brain->checkAroundPlayerTimer})
        EXPECT_FALSE(s->active());
    EXPECT_FALSE(me->isStartAttack);
    EXPECT_FALSE(brain->fsm->running());
    events.clear();
    advance(5.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(BotBrainTest, ANeighbourTickBeforeAnyDecisionLoadsTheWeights) {
    brain->Init();
    ASSERT_TRUE(brain->decisionIdleData.empty());
    place(*other, {2.f, 0.f, 0.f});
    step();
    brain->CheckAroundPlayer();
    advance(3.2);
    EXPECT_EQ(brain->decisionIdleData.size(), 3u);
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(BotBrainTest, NoProfileOfTheTypeGivesNeutralFactorsAndNoDecision) {
    brain->aiType = Type::None;  // what all-zero type weights leave a fresh brain with
    brain->decisionIdleData.clear();
    brain->SetRandomAITypeData();
    EXPECT_FALSE(brain->aiTypeData);
    brain->decisionIdle = 2;
    brain->DecisionIdle();  // no decision row for None: nothing changes
    EXPECT_EQ(brain->decisionIdle, 2);
    EXPECT_TRUE(brain->decisionIdleData.empty());
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(BotBrainTest, DamageReactionsFightBackOrFlee) {
    int attack = 0, flee = 0;
    for (int i = 0; i < 200; ++i) {
        events.clear();
        brain->AttackOrRunAway(other);
        attack += events[Player_AIBot::kEventAttack];
        flee += events[Player_AIBot::kEventRunAway];
    }
    EXPECT_EQ(attack + flee, 200);
    EXPECT_GT(attack, 60);
    EXPECT_GT(flee, 60);
    // Without an attacker a fight-back clears the target.
    brain->attackTargetPlayer = other;
    for (int i = 0; i < 50 && brain->attackTargetPlayer; ++i) brain->AttackOrRunAway(nullptr);
    EXPECT_FALSE(brain->attackTargetPlayer);
}

}  // namespace
}  // namespace duvuzev
