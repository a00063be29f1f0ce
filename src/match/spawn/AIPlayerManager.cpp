/*
 * Fills the arena with pooled computer-controlled players until they and the children of the user
 * container together reach the count in a table row, and passes group commands on to them. Init
 * loads that row and has to run before spawning, since without it the wanted count is zero and the
 * spawn loop ends at once. The children of aiPlayersPos serve as the list of bots: spawning adds
 * to them, group commands walk a copy, and AllDestroy hands them back to the pool.
 */
#include "match/spawn/AIPlayerManager.h"

#include <string>
#include <vector>

#include "app/GameUtils.h"
#include "match/bot/Player_AIBot.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/pool/Pools.h"

namespace duvuzev {

namespace {
// The bots in child order, copied: a call may move them.
std::vector<Player*> botsOf(engine::GameObject* container) {
    std::vector<Player*> out;
    if (!container) return out;
    for (engine::GameObject* c : container->children())
        if (Player* p = c->getComponent<Player>()) out.push_back(p);
    return out;
}
}  // namespace

void AIPlayerManager::Init() {
    GameUtils::Log("Init()");
    Game_Base_MaxCharacterCount_FreeForAll = MatchData::GameBase("Game_Base_MaxCharacterCount_FreeForAll");
}

engine::Task<void> AIPlayerManager::StartAIPlayerSpawnTimerAsync() {
    StopAIPlayerSpawnTimer();
    co_await CheckAndSpawnAIPlayerAsync();
}

void AIPlayerManager::StopAIPlayerSpawnTimer() {
    GameUtils::Log("StopAIPlayerSpawnTimer()");
    aiPlayerSpawnTimer.dispose();
    aiPlayerSpawnTimer = {};
}

engine::Task<void> AIPlayerManager::CheckAndSpawnAIPlayerAsync() {
    engine::Ref<AIPlayerManager> self(this);
    for (int i = 0; i < maxSpawnPasses; ++i) {
        if (!self) co_return;
        // Both containers are counted afresh on every pass, because players may come or go during
        // the frame wait.
        PlayerManager* pm = GamePlay::Find(&GamePlay::playerManager);
        int users = pm && pm->playersPos ? pm->playersPos->childCount() : 0;
        engine::GameObject* container = aiPlayersPos.get();
        if (!container) co_return;
        int want = Game_Base_MaxCharacterCount_FreeForAll ? Game_Base_MaxCharacterCount_FreeForAll->Var_int_0 : 0;
        // With a wanted count of 10 and one user, the ninth bot makes 1 + 9 and the next pass ends
        // the loop.
        if (users + container->childCount() >= want) co_return;

        engine::ObjectPool* pool = engine::Pools::of(engine()).get(PlayerManager::kPoolName);
        engine::GameObject* obj = pool ? pool->spawn(PlayerManager::kTemplateName, container) : nullptr;
        if (!obj) throw std::runtime_error("AIPlayerManager / no \"Player\" from " + std::string(PlayerManager::kPoolName));
        // The number is the pass of this run, not a lasting identity: a later top-up starts again
        // at AI_0, even with bots still standing.
        obj->setName("AI_" + std::to_string(i));
        GameUtils::ResetTransform(obj->transform());
        Player* p = obj->getComponent<Player>();
        if (!p) throw std::runtime_error("AIPlayerManager / the template has no Player");
        p->Init(GameDefine::PlayerType::AI);
        GameUtils::SetLayerRecursively(*obj, engine::layers::DynamicObjects);
        p->SetRandomPosition();
        // Waiting here spreads the cost of spawning and Init over frames instead of stalling one.
        co_await engine::endOfFrame();
    }
}

void AIPlayerManager::AllAIPlayer_StartAI() {
    for (Player* p : botsOf(aiPlayersPos.get()))
        if (Player_AIBot* bot = p->playerAIBot.get()) bot->Start_AI();
}

void AIPlayerManager::AllAIPlayer_StopAI() {
    for (Player* p : botsOf(aiPlayersPos.get()))
        if (Player_AIBot* bot = p->playerAIBot.get()) bot->Stop_AI();
}

void AIPlayerManager::ShowWaypointIndicator() {
    for (Player* p : botsOf(aiPlayersPos.get())) p->ShowWaypointIndicator();
}

void AIPlayerManager::ApplyStatus() {
    // Each bot goes through the whole of Init again, the same call that sets it up after its
    // spawn.
    for (Player* p : botsOf(aiPlayersPos.get())) p->Init(GameDefine::PlayerType::AI);
}

void AIPlayerManager::AllDestroy() {
    engine::GameObject* c = aiPlayersPos.get();
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(PlayerManager::kPoolName);
    if (!c || !pool) return;
    engine::GameObject* park = GamePlay::Find(&GamePlay::tempPos);
    engine::despawnChildren(pool, *c, park);
}

}  // namespace duvuzev
