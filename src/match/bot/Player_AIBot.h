#pragma once
// The bot brain of one character: the set-up draws (bot type, profile row and power rate, which
// the status set-up reads), the hooks that the bot's decision graph calls (next activity,
// destination searches, target search, attack and neighbour checks), and the path following
// that moves the bot.
//
// The brain and its graph meet through four named events sent to the bot's own runner:
// "AI_Start" (Start_AI), "ToAttack" and "ToRunAway" (damage reaction, neighbour check) and
// "Finished" (arrival, a failed search, an attack given up). Every dead end of the brain
// answers "Finished", so the graph always gets control back; a path search that fails does too.
//
// Targets: a character that is dead or back in its pool is never a target; the search skips
// it, and the re-aim and the attack check drop it.
//
// Timers (all tied to the character's object, so returning the bot to its pool ends them):
// re-aim every 1 s, path follow every frame, attack check every 0.2 s with its 3 s give-up,
// neighbour check every 3 s. Stop_AI ends all of them.
//
// Lifetime: a component of the pooled character template, beside its Player.

#include <memory>
#include <vector>

#include "app/GameDefine.h"
#include "match/zone/Zone.h"
#include "masterdata/MSP_AI_Type.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Timers.h"
#include "platform/nav/MovementPlane.h"
#include "platform/nav/PathInterpolator.h"

namespace engine {
class GraphRunner;
class PathRequester;
class Transform;
struct PathResult;
}  // namespace engine

namespace duvuzev {

class Player;

class Player_AIBot : public engine::Component {
public:
    static constexpr const char* kEventStart = "AI_Start";
    static constexpr const char* kEventAttack = "ToAttack";
    static constexpr const char* kEventRunAway = "ToRunAway";
    static constexpr const char* kEventFinished = "Finished";
    static constexpr float kArrivalDistance = 0.5f;
    static constexpr int kSearchTries = 100;
    static constexpr float kWanderRadius = 30.f;
    static constexpr float kWallClearance = 2.f;
    static constexpr float kItemSearchRange = 30.f;
    // Room a bot's kept lists take at its set-up, so that its searches during a match allocate
    // nothing: the pick-ups within reach of one search (the top-up keeps fewer than a hundred on
    // the whole map) and the corners of one path (rarely more than a dozen on this map).
    static constexpr size_t kItemCandidatesRoom = 128;
    static constexpr size_t kPathRoom = 32;
    static constexpr float kNeighbourRange = 5.f;

    // ---- fields, in the brain's declaration order ----
    engine::Ref<Player> player;
    GameDefine::AIType aiType = GameDefine::AIType::None;
    std::shared_ptr<const MSP_AI_Type> aiTypeData;
    float aiPowerRate = 1;
    engine::Ref<engine::GraphRunner> fsm;
    engine::ObjectRef aiTarget;
    engine::Ref<engine::PathRequester> seeker;
    engine::PathInterpolator interpolator;
    engine::MovementPlane movementPlane;
    engine::Subscription searchPathToTargetTimer;
    engine::Subscription setAITargetPositionTimer;
    int decisionAttack = 0;
    engine::Ref<Player> attackTargetPlayer;
    float actionAttackInterval_Time = 0.2f;
    float actionAttackInterval_AttackDist = 7;
    float actionAttackInterval_CancelDist = 14;
    float actionAttackInterval_CancelTime = 3;
    engine::Subscription actionAttackIntervalTimer;
    engine::Subscription actionAttackIntervalCancelTimer;
    float actionDashOnSomtimeTime = 1;
    float checkAroundPlayerTime = 3;
    engine::Subscription actionDashOnSomtimeTimer;
    engine::Subscription checkAroundPlayerTimer;
    int decisionFindItem = 0;
    int decisionIdle = 0;
    float idleTime = 1;
    std::vector<float> decisionIdleData;  // empty: not loaded since the last Init
    int decisionMove = 0;

    // ---- set-up (a missing row throws, naming its key) ----
    void Init();
    void SetRandomAIType();
    void SetRandomAITypeData();
    void SetRandomAIPower();

    // ---- what the match calls ----
    void Start_AI();
    void Stop_AI();
    // The reaction to damage (other is null for zone and fire damage).
    void AttackOrRunAway(Player* other);

    // ---- hooks of the decision graph ----
    void DecisionIdle();
    bool CheckDecisionIdle(int checkData) const { return decisionIdle == checkData; }
    int DecisionIdle_Random(float idleRate, float moveRate, float attackRate, float findItemRate);
    void DecisionMove();
    void ActionRunAway();
    void ActionFindItem();
    void FindOtherPlayer(float findRange);
    bool IsFindAttackTargetPlayer() const;
    void ActionAttackInterval_Start();
    void ActionAttackInterval_Stop();
    void CheckAroundPlayer();
    void DecisionOnWhatWasDamaged(Player* other);
    void DecisionToRunAway(Player* other);
    void ActionDashOnSomtime() {}
    void CheckMyEnergy() {}
    // The search range the graph gives the target search: the profile's, else 20.
    float AttackSearchRange() const;
    // True once a decision since the last Init has started the neighbour check.
    bool neighbourCheckStarted() const { return neighbourCheckStarted_; }

    // ---- destinations and path following ----
    void SetAITargetPosition(engine::Transform& target);
    void SetAITargetPosition(const engine::Vec3& point);
    void SearchPathToTarget();
    // The answer of a path request (public for tests that hand in a path).
    void OnPathComplete(const engine::PathResult& path);
    // One step of the per-frame follow; does nothing without a path.
    void FollowPathStep(float deltaTime);

    // ---- rules behind the draws, for a drawn number ----
    // The decision code of r drawn in [1, 1 + m + a + f] (idle only at the very top).
    static int DecisionCode(const std::vector<float>& weights, float r);
    // The bot type of r drawn in [0, w0 + w1 + w2); `previous` when no band holds r.
    static GameDefine::AIType TypeCode(int w0, int w1, int w2, int r, GameDefine::AIType previous);

    void onDisable() override;

private:
    // A wall-free point drawn within kWanderRadius of the arena's centre, moved horizontally by
    // `shift` and put at `height`, that lies inside `safe`: at most kSearchTries draws; false
    // when none was found.
    static bool DrawDestination(const engine::Vec3& shift, float height, const Zone::ZoneCircleBase& safe,
                                engine::Vec3& out);
    const std::vector<float>& LoadDecisionData();
    void AttackTick();
    void NeighbourTick();
    void GiveUpAttack();
    void ReAimTick();
    void StopFollow();
    void SendEvent(const char* event);
    engine::GameObject* Parking() const;
    void PlaceTarget(const engine::Vec3& p);

    engine::ObjectRef reAimTarget_;
    bool neighbourCheckStarted_ = false;
    std::vector<engine::GameObject*> itemCandidates_;  // ActionFindItem's list, kept: a search allocates nothing
};

}  // namespace duvuzev
