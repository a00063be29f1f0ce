/*
 * Draws a bot's type, profile and power, then carries out the actions that the states of
 * AIBotGraph call. An action picks a destination, aiTarget is placed there and a path is
 * requested; the path fills the interpolator, and a per-frame step walks the character along it.
 * Arrival, a failed search and a lost fight report kEventFinished, which sends the graph back to
 * Decide. Timers and path callbacks hold a Ref to the bot and check it before use, since they can
 * fire after the bot is gone. Init comes before Start_AI, because decisions depend on the type it
 * draws.
 */
#include "match/bot/Player_AIBot.h"

#include <cassert>
#include <string>

#include <fmt/format.h>

#include "app/GameUtils.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/items/Gem_X.h"
#include "match/items/HealingKit_X.h"
#include "match/items/StarPoint_X.h"
#include "match/player/Player.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/spawn/ItemDropManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/Wall_Factory.h"
#include "match/zone/Zone.h"
#include "platform/core/Engine.h"
#include "platform/graph/GraphRunner.h"
#include "platform/nav/PathRequester.h"

namespace duvuzev {

namespace {

// Horizontal distance from p to the centre of the circle is below its radius.
bool insideCircle(const engine::Vec3& p, const Zone::ZoneCircleBase& c) {
    const float dx = p.x - c.Position.x, dz = p.z - c.Position.z;
    return std::sqrt(dx * dx + dz * dz) < c.Radius;
}

// The circle destinations must lie in; without a zone nothing is accepted.
const Zone::ZoneCircleBase* nextSafeZone() {
    // Points at the zone's own circle rather than a copy, so callers use it at once and do not
    // keep it.
    Zone* z = Zone::Instance();
    return z ? &z->NextSafeZone : nullptr;
}

// Null marks a type without decision weights. Callers test for it before they index the weights,
// so a new AIType needs a case here before its bots can decide anything.
const char* decisionRowKey(GameDefine::AIType t) {
    switch (t) {
    case GameDefine::AIType::Collector: return "Game_Base_AI_DecisionRate_Collector";
    case GameDefine::AIType::Defender: return "Game_Base_AI_DecisionRate_Defender";
    case GameDefine::AIType::Attacker: return "Game_Base_AI_DecisionRate_Attacker";
    default: return nullptr;
    }
}

}  // namespace

// ================================================================== set-up

void Player_AIBot::Init() {
    // The weights belong to one type, so the cached ones are dropped before a new type is drawn;
    // otherwise LoadDecisionData would go on returning those of the old type. Clearing
    // neighbourCheckStarted_ lets the first decision start the neighbour check again.
    decisionMove = decisionFindItem = decisionIdle = decisionAttack = 0;
    decisionIdleData.clear();
    neighbourCheckStarted_ = false;
    itemCandidates_.reserve(kItemCandidatesRoom);
    interpolator.reserve(kPathRoom);
    // The type comes first: the profile draw looks for rows that match aiType.
    SetRandomAIType();
    SetRandomAITypeData();
    SetRandomAIPower();
}

// Lays the weights end to end and returns the band that r falls in. With 50, 30 and 20, r = 49 is
// Attacker, 50 is Defender, 80 is Collector and 100 keeps the previous type. When all weights are
// 0, no band matches r = 0, so the previous type stays.
GameDefine::AIType Player_AIBot::TypeCode(int w0, int w1, int w2, int r, GameDefine::AIType previous) {
    if (r < w0) return GameDefine::AIType::Attacker;
    if (r < w0 + w1) return GameDefine::AIType::Defender;
    if (r < w0 + w1 + w2) return GameDefine::AIType::Collector;
    return previous;
}

void Player_AIBot::SetRandomAIType() {
    auto row = MatchData::GameBase("Game_Base_AI_Type_Rate");
    int w0 = MatchData::At(row->Var_list_int_0, 0, row->Key, "Var_list_int_0");
    int w1 = MatchData::At(row->Var_list_int_0, 1, row->Key, "Var_list_int_0");
    int w2 = MatchData::At(row->Var_list_int_0, 2, row->Key, "Var_list_int_0");
    int sum = w0 + w1 + w2;
    int r = engine::random().range(0, sum);  // 0 when every weight is 0
    aiType = TypeCode(w0, w1, w2, r, aiType);
    if (sum <= 0)
        GameUtils::Error(fmt::format("Player_AIBot / SetRandomAIType / {} / all type weights are 0; type stays {}",
                                     gameObject().name(), GameDefine::Name(aiType)));
}

void Player_AIBot::SetRandomAITypeData() {
    std::string_view name = GameDefine::Name(aiType);
    std::vector<std::shared_ptr<const MSP_AI_Type>> found;
    for (const auto& entry : *MatchData::Store().GetDataList_AI_Type()) {
        const auto& rec = entry.second;
        // Matches by substring, so a row belongs to a type when its key contains the type's name
        // anywhere. The empty-name test matters because find with an empty text succeeds at
        // position 0 and would accept every row that has a key.
        if (rec && rec->Key && !name.empty() && rec->Key->find(name) != std::string::npos) found.push_back(rec);
    }
    // No profile of that type: the bot keeps neutral factors rather than reading nothing.
    if (found.empty()) {
        // Drops the profile of an earlier set-up, which may belong to another type;
        // AttackSearchRange then falls back to its default.
        aiTypeData.reset();
        GameUtils::Error(fmt::format("Player_AIBot / SetRandomAITypeData / {} / no AI_Type row for {}; neutral factors",
                                     gameObject().name(), name.empty() ? "None" : name));
        return;
    }
    // The upper bound of an integer draw is exclusive, so size() cannot be drawn and the index
    // stays in range.
    aiTypeData = found[static_cast<size_t>(engine::random().range(0, static_cast<int>(found.size())))];
}

void Player_AIBot::SetRandomAIPower() {
    auto row = MatchData::GameBase("Game_Base_AI_Power_Rate");
    float lo = MatchData::At(row->Var_list_float_0, 0, row->Key, "Var_list_float_0");
    float hi = MatchData::At(row->Var_list_float_0, 1, row->Key, "Var_list_float_0");
    aiPowerRate = engine::random().range(lo, hi);
}

// ================================================================== match calls

void Player_AIBot::Start_AI() {
    // Without these the brain starts and never moves, aims or fires (each step skips).
    assert(fsm && seeker && player && aiTarget && "a bot's template carries its graph, path requests, character, target");
    engine::GraphRunner* runner = fsm.get();
    if (!runner) return;
    // The runner has to be started before the event is sent: kEventStart is the edge that leads
    // from the Start state to Decide.
    runner->start();
    runner->sendEvent(kEventStart);
}

void Player_AIBot::Stop_AI() {
    if (engine::GraphRunner* runner = fsm.get()) runner->stop(engine::GraphResult::Success);
    // Nothing of this brain may act after the reset: every subscription ends here.
    for (engine::Subscription* s : {&searchPathToTargetTimer, &setAITargetPositionTimer, &actionAttackIntervalTimer,
                                    &actionAttackIntervalCancelTimer, &actionDashOnSomtimeTimer, &checkAroundPlayerTimer})
        s->dispose();
    // A path still being computed would otherwise arrive after the stop, and OnPathComplete would
    // arm a new follow timer.
    if (engine::PathRequester* r = seeker.get()) r->cancel();
    attackTargetPlayer.reset();
    reAimTarget_.reset();
    // The character keeps its last orders until told otherwise, so firing, movement and the
    // walking animation are each ended here.
    if (Player* p = player.get()) {
        p->StopAttack();
        p->MoveStop();
        p->PlayAnim_SetMoving(false);
    }
    interpolator.clear();
}

void Player_AIBot::AttackOrRunAway(Player* other) {
    // The draw gives 0 or 1, so the bot runs away half of the time and otherwise turns on the
    // other player.
    if (engine::random().range(0, 2) == 1) {
        SendEvent(kEventRunAway);
        return;
    }
    DecisionOnWhatWasDamaged(other);
}

void Player_AIBot::onDisable() {
    // The owner-tied timers end by themselves; the follow must not resume a stale path in the
    // character's next life.
    interpolator.clear();
    // FindOtherPlayer never replaces an existing target, so one left here would still be chased in
    // the next life.
    attackTargetPlayer.reset();
    reAimTarget_.reset();
}

// ================================================================== decisions

int Player_AIBot::DecisionCode(const std::vector<float>& w, float r) {
    // Missing weights count as 0. The bands start at 1, as do the draws of the callers: with
    // weights 2, 5 and 3, r below 3 gives 1 (move), below 8 gives 2 (attack), below 11 gives 3
    // (find item), and 11 gives 0 (idle). With all weights 0, r = 1 also gives 0.
    const float m = w.size() > 0 ? w[0] : 0.f, a = w.size() > 1 ? w[1] : 0.f, f = w.size() > 2 ? w[2] : 0.f;
    if (r < 1 + m) return 1;
    if (r < 1 + m + a) return 2;
    if (r < 1 + m + a + f) return 3;
    return 0;
}

// Reads the weights on first use and keeps them until Init clears them. The result is empty for a
// type without a row key and holds three entries otherwise, which is why callers check
// decisionRowKey before they read w[0] to w[2].
const std::vector<float>& Player_AIBot::LoadDecisionData() {
    if (!decisionIdleData.empty()) return decisionIdleData;
    const char* key = decisionRowKey(aiType);
    if (!key) return decisionIdleData;
    auto row = MatchData::GameBase(key);
    decisionIdleData.clear();
    for (size_t i = 0; i < 3; ++i) decisionIdleData.push_back(MatchData::At(row->Var_list_float_0, i, row->Key, "Var_list_float_0"));
    return decisionIdleData;
}

void Player_AIBot::DecisionIdle() {
    // Without a row key the previous code stays; after Init that is 0, which the graph treats as
    // idle.
    if (!decisionRowKey(aiType)) return;
    const std::vector<float>& w = LoadDecisionData();
    const float r = engine::random().range(1.f, 1.f + w[0] + w[1] + w[2]);
    decisionIdle = DecisionCode(w, r);
}

// Works like DecisionCode, but with an explicit idle share that comes first. With rates 10, 20, 30
// and 40, r = 9 gives 0, 10 gives 1, 30 gives 2, 60 gives 3, and r = 100, the total, falls through
// to 0.
int Player_AIBot::DecisionIdle_Random(float idleRate, float moveRate, float attackRate, float findItemRate) {
    const float total = idleRate + moveRate + attackRate + findItemRate;
    const float r = engine::random().range(1.f, total);
    if (r < idleRate) return 0;
    if (r < idleRate + moveRate) return 1;
    if (r < idleRate + moveRate + attackRate) return 2;
    if (r < total) return 3;
    return 0;
}

// ================================================================== destination searches

bool Player_AIBot::DrawDestination(const engine::Vec3& shift, float height, const Zone::ZoneCircleBase& safe,
                                   engine::Vec3& out) {
    // Each try draws a wall-free point around the arena's centre (the clearance is that of the
    // drawn point) and shifts it; the destination must lie inside the next safe circle.
    for (int i = 0; i < kSearchTries; ++i) {
        const engine::Vec3 p = GameUtils::RandomPositionInCircleExceptCollision<Wall_Factory>(
            PlayerManager::ArenaCentre(), kWanderRadius, kWallClearance);
        // Only x and z are shifted; the height comes from the caller. A point drawn at x 3, z -4
        // for a bot at x 10, z 20 becomes x 13, z 16.
        const engine::Vec3 c{p.x + shift.x, height, p.z + shift.z};
        if (!insideCircle(c, safe)) continue;
        out = c;
        return true;
    }
    // out is left unwritten here, so callers may read it only after a true result.
    return false;
}

void Player_AIBot::DecisionMove() {
    Player* self = player.get();
    const Zone::ZoneCircleBase* safe = nextSafeZone();
    if (self && safe) {
        // The drawn point serves as an offset from the bot, at the bot's own height.
        const engine::Vec3 bot = self->transform().position();
        engine::Vec3 c;
        if (DrawDestination(bot, bot.y, *safe, c)) {
            SetAITargetPosition(c);
            return;
        }
    }
    // Reached without a character or zone as well as after failed tries; the graph then decides
    // again at once instead of waiting for the Move time-out.
    SendEvent(kEventFinished);
}

void Player_AIBot::ActionRunAway() {
    const Zone::ZoneCircleBase* safe = nextSafeZone();
    engine::Vec3 p;
    // The drawn point itself, at height 0: a run-away point lies around the arena's centre.
    if (safe && DrawDestination(engine::Vec3(0.f), 0.f, *safe, p)) {
        SetAITargetPosition(p);
        return;
    }
    GameUtils::Log(std::string("이동 포인트 탐색 못함 ") + gameObject().name());
    SendEvent(kEventFinished);
}

void Player_AIBot::ActionFindItem() {
    Player* self = player.get();
    ItemDropManager* items = GamePlay::Find(&GamePlay::itemDropManager);
    const Zone::ZoneCircleBase* safe = nextSafeZone();
    if (!self || !items || !safe) {
        SendEvent(kEventFinished);
        return;
    }
    const engine::Vec3 bot = self->transform().position();
    // Reuses the member's storage between searches. The clear is essential, as the raw pointers of
    // the last search may refer to objects that no longer exist.
    std::vector<engine::GameObject*>& candidates = itemCandidates_;
    candidates.clear();
    // The second argument is a null pointer that only carries the component type to look for; it
    // is never dereferenced.
    auto gather = [&](engine::GameObject* container, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (!container) return;
        for (int i = 0; i < container->childCount(); ++i) {
            engine::GameObject* c = container->child(i);
            if (c->getComponent<T>() && engine::distance(c->transform().position(), bot) < kItemSearchRange)
                candidates.push_back(c);
        }
    };
    for (engine::ObjectRef& g : items->gemPos) gather(g.get(), static_cast<Gem_X*>(nullptr));
    gather(items->starPointPos.get(), static_cast<StarPoint_X*>(nullptr));
    gather(items->healingKitPos.get(), static_cast<HealingKit_X*>(nullptr));

    // Draws without replacement: a candidate outside the safe circle is erased and not tried
    // twice. The loop ends when the tries or the candidates run out, whichever comes first.
    for (int tries = 0; tries < kSearchTries && !candidates.empty(); ++tries) {
        const size_t i = static_cast<size_t>(engine::random().range(0, static_cast<int>(candidates.size())));
        engine::GameObject* c = candidates[i];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        if (insideCircle(c->transform().position(), *safe)) {
            // Passes a position, not a transform, so the bot walks to a fixed spot and does not
            // notice if the item is taken or moved meanwhile.
            SetAITargetPosition(c->transform().position());
            return;
        }
    }
    SendEvent(kEventFinished);
}

// ================================================================== targets

float Player_AIBot::AttackSearchRange() const {
    // Falls back to 20 both without a profile and when the profile's range is 0 or negative.
    return aiTypeData && aiTypeData->AttackSearchArea > 0.f ? aiTypeData->AttackSearchArea : 20.f;
}

void Player_AIBot::FindOtherPlayer(float findRange) {
    Player* self = player.get();
    if (!self) return;
    // An existing target stays the target, also when it has died or gone back to its pool;
    // a dead player whose body is still in its container is a candidate like any other.
    if (!attackTargetPlayer) {
        // The nearest player within range, the first in the containers' order on a tie: each
        // child's distance first (a player's transform is its object's), so that only the
        // children nearer than the best so far are asked for their player. The same choice as
        // gathering every player and taking the nearest, without a look into each far one.
        const engine::Vec3 from = self->transform().position();
        Player* nearest = nullptr;
        // Starts as the search range and shrinks to the best distance so far. With range 20 and
        // players at 12, 12 and 9, the first 12 is taken, the second fails the strict comparison,
        // and 9 wins.
        float bound = findRange;
        auto look = [&](engine::GameObject* container) {
            if (!container) return;
            for (int i = 0; i < container->childCount(); ++i) {
                engine::GameObject* c = container->child(i);
                const float d = engine::distance(from, c->transform().position());
                if (!(d < bound)) continue;
                Player* p = c->getComponent<Player>();
                // The bot's own character can be among the children, at distance 0, and must not
                // become its own target.
                if (!p || p == self) continue;
                nearest = p;
                bound = d;
            }
        };
        if (PlayerManager* players = GamePlay::Find(&GamePlay::playerManager)) look(players->playersPos.get());
        if (AIPlayerManager* bots = GamePlay::Find(&GamePlay::aiPlayerManager)) look(bots->aiPlayersPos.get());
        // The target stays empty and the destination unchanged; the graph's attack action sees
        // this through IsFindAttackTargetPlayer and finishes.
        if (!nearest) return;
        attackTargetPlayer = nearest;
    }
    // Runs for a kept target too, so each call restarts the re-aim timer and requests a new path.
    // Passing the transform makes the bot follow the player rather than walk to one spot.
    if (Player* t = attackTargetPlayer.get()) SetAITargetPosition(t->transform());
}

bool Player_AIBot::IsFindAttackTargetPlayer() const { return static_cast<bool>(attackTargetPlayer); }

void Player_AIBot::ActionAttackInterval_Start() {
    // Ends an earlier check first, so that two intervals never fire side by side.
    ActionAttackInterval_Stop();
    engine::Ref<Player_AIBot> self(this);
    actionAttackIntervalTimer = engine().timers().interval(
        actionAttackInterval_Time,
        [self](int64_t) {
            if (Player_AIBot* b = self.get()) b->AttackTick();
        },
        player ? &player->gameObject() : &gameObject());
}

// Ends only the range check. A give-up already armed by AttackTick has its own timer, which
// Stop_AI disposes.
void Player_AIBot::ActionAttackInterval_Stop() { actionAttackIntervalTimer.dispose(); }

void Player_AIBot::AttackTick() {
    Player* self = player.get();
    if (!self || !attackTargetPlayer) return;
    // The distance falls into three bands: below the attack distance the bot fires, above the
    // cancel distance it gives up, and in between it goes on chasing while an armed give-up counts
    // down.
    const float dist = engine::distance(self->transform().position(), attackTargetPlayer->transform().position());
    if (dist < actionAttackInterval_AttackDist) {
        self->StartAttack();
        // Each tick within reach restarts the countdown, so it expires only after the target has
        // stayed out of reach for the whole cancel time. If the last tick in reach came at second
        // 10 and the time is 3 s, the bot gives up at second 13.
        actionAttackIntervalCancelTimer.dispose();
        engine::Ref<Player_AIBot> me(this);
        actionAttackIntervalCancelTimer = engine().timers().after(
            actionAttackInterval_CancelTime,
            [me] {
                if (Player_AIBot* b = me.get()) b->GiveUpAttack();
            },
            &self->gameObject());
    } else if (dist > actionAttackInterval_CancelDist) {
        GiveUpAttack();
    }
}

void Player_AIBot::GiveUpAttack() {
    // An armed 3 s give-up runs on after a give-up beyond reach.
    attackTargetPlayer.reset();
    if (Player* p = player.get()) p->StopAttack();
    // In the Attack state this leads to Decide, and leaving the state stops the range check.
    SendEvent(kEventFinished);
}

void Player_AIBot::CheckAroundPlayer() {
    checkAroundPlayerTimer.dispose();
    // The graph reads this flag and starts the check only once per set-up. Stop_AI disposes the
    // timer but leaves the flag set; Init clears it.
    neighbourCheckStarted_ = true;
    engine::Ref<Player_AIBot> self(this);
    checkAroundPlayerTimer = engine().timers().interval(
        checkAroundPlayerTime,
        [self](int64_t) {
            if (Player_AIBot* b = self.get()) b->NeighbourTick();
        },
        player ? &player->gameObject() : &gameObject());
}

void Player_AIBot::NeighbourTick() {
    // A player found here becomes the bot's destination at once, before the draw below settles
    // whether the Attack state is entered.
    FindOtherPlayer(kNeighbourRange);
    if (!attackTargetPlayer) return;
    // A tick before any decision has no weights yet: they are loaded here as the decision would.
    if (!decisionRowKey(aiType)) return;
    const std::vector<float>& w = LoadDecisionData();
    // The same draw as DecisionIdle, but the code is not stored, so the graph's pending decision
    // is not disturbed. With weights 2, 5 and 3, half of the draws mean attack.
    const float r = engine::random().range(1.f, 1.f + w[0] + w[1] + w[2]);
    if (DecisionCode(w, r) == 2) SendEvent(kEventAttack);
}

void Player_AIBot::DecisionOnWhatWasDamaged(Player* other) {
    // Replaces any current target, and does so before the event: the Attack state's entry action
    // calls FindOtherPlayer, which keeps a target that is already set.
    attackTargetPlayer = other;
    SendEvent(kEventAttack);
}

void Player_AIBot::DecisionToRunAway(Player* /*other*/) { SendEvent(kEventRunAway); }

// ================================================================== destinations and paths

engine::GameObject* Player_AIBot::Parking() const {
    return GamePlay::Find(&GamePlay::tempPos);
}

void Player_AIBot::PlaceTarget(const engine::Vec3& p) {
    engine::GameObject* t = aiTarget.get();
    if (!t) return;
    // Under the shared parking object the target does not move along with a parent of its own. The
    // position is set after the change of parent, so the point asked for is the one that holds.
    if (engine::GameObject* park = Parking(); park && t->parent() != park) t->setParent(park);
    t->transform().setPosition(p);
}

// Follows a moving target: the object is remembered, a path is requested now, and ReAimTick
// repeats both placing and search every second.
void Player_AIBot::SetAITargetPosition(engine::Transform& target) {
    setAITargetPositionTimer.dispose();
    reAimTarget_ = &target.gameObject();
    PlaceTarget(target.position());
    SearchPathToTarget();
    engine::Ref<Player_AIBot> self(this);
    setAITargetPositionTimer = engine().timers().interval(
        1.0,
        [self](int64_t) {
            if (Player_AIBot* b = self.get()) b->ReAimTick();
        },
        &gameObject());
}

void Player_AIBot::SetAITargetPosition(const engine::Vec3& point) {
    // Ends any following first; otherwise the next re-aim tick would pull the destination back to
    // the old target.
    setAITargetPositionTimer.dispose();
    reAimTarget_.reset();
    PlaceTarget(point);
    SearchPathToTarget();
}

void Player_AIBot::ReAimTick() {
    engine::GameObject* t = reAimTarget_.get();
    if (!t) return;  // destroyed: nothing this tick
    // A target back in its pool is not destroyed: the bot re-aims at where the pool keeps it.
    PlaceTarget(t->transform().position());
    SearchPathToTarget();
}

// Requests a path from the character to aiTarget, so PlaceTarget has to run first. A walk in
// progress goes on along its old path until OnPathComplete replaces it.
void Player_AIBot::SearchPathToTarget() {
    Player* self = player.get();
    engine::PathRequester* r = seeker.get();
    engine::GameObject* t = aiTarget.get();
    if (!self || !r || !t) {
        SendEvent(kEventFinished);
        return;
    }
    engine::Ref<Player_AIBot> me(this);
    r->startPath(self->transform().position(), t->transform().position(), [me](const engine::PathResult& path) {
        if (Player_AIBot* b = me.get()) b->OnPathComplete(path);
    });
}

void Player_AIBot::OnPathComplete(const engine::PathResult& path) {
    // Ends the follow of the previous path, so that only one step runs per frame.
    searchPathToTargetTimer.dispose();
    // A path of fewer than two points has no segment to walk along, so it counts as not found.
    if (!path.found() || path.points.size() < 2) {
        // No way there: stand and let the graph decide again rather than wait for good.
        interpolator.clear();
        if (Player* p = player.get()) {
            p->MoveStop();
            p->PlayAnim_SetMoving(false);
        }
        SendEvent(kEventFinished);
        return;
    }
    interpolator.setPath(path.points);
    engine::Ref<Player_AIBot> me(this);
    searchPathToTargetTimer = engine().timers().everyFrame(
        [me](int64_t) {
            // Reads the frame time inside the callback, because it differs from frame to frame.
            if (Player_AIBot* b = me.get()) b->FollowPathStep(static_cast<float>(b->engine().time().deltaTime));
        },
        &gameObject());
}

void Player_AIBot::FollowPathStep(float deltaTime) {
    Player* self = player.get();
    if (!self || !interpolator.valid()) return;
    const engine::Vec3 pos = self->transform().position();
    // Steers towards the interpolator's point, which the previous step moved ahead along the path,
    // rather than towards the final destination.
    const engine::Vec3 d = engine::safeNormalize(interpolator.position() - pos);
    self->Rotate(d, deltaTime * 1.5f);
    self->MoveForward();
    self->PlayAnim_SetMoving(true);
    // Moves the point on to where the path leaves a circle of kArrivalDistance around the
    // character, which keeps it ahead of the character. The arrival test below comes after this,
    // so it uses the new point.
    interpolator.moveToCircleIntersection(pos, kArrivalDistance, movementPlane);
    if (interpolator.remainingDistance() < kArrivalDistance) {
        self->MoveStop();
        self->PlayAnim_SetMoving(false);
        // The follow is cleared before the event goes out: the event can lead straight to a new
        // decision and a new path, which a later clear would wipe.
        StopFollow();
        SendEvent(kEventFinished);
    }
}

// Leaves the re-aim timer running, so a bot that reached a followed target sets off again on the
// next re-aim.
void Player_AIBot::StopFollow() {
    interpolator.clear();
    searchPathToTargetTimer.dispose();
}

void Player_AIBot::SendEvent(const char* event) {
    // Without a runner the event is dropped, so callers need no check of their own.
    if (engine::GraphRunner* runner = fsm.get()) runner->sendEvent(event);
}

}  // namespace duvuzev
