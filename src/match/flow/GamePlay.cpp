/*
 * Prepares a match in numbered steps spread over several frames and returns its objects to the
 * pools afterwards. InitAsync wraps RunSteps: it marks the preparation as running, reports and
 * undoes a failed step, and passes the exception on. InitAsyncComplete turns false at the start of
 * step 1 and true only at the end of step 6. The static instance gives other classes their way to
 * the hub and its parts.
 */
#include "match/flow/GamePlay.h"

#include <fmt/format.h>

#include "app/GameUtils.h"
#include "app/StartLoader.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/MatchEvents.h"
#include "match/flow/MapManager.h"
#include "match/flow/MatchPools.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/spawn/ItemDropManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/BattleRoyaleZone.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchManager.h"
#include "platform/nav/Navigation.h"
#include "platform/pool/Pools.h"
#include "match/player/Player.h"

namespace duvuzev {

engine::Ref<GamePlay> GamePlay::_instance;

namespace {
// Runs during static initialisation for its side effect alone, registering the reset; the value is
// not read.
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { GamePlay::ResetForTests(); });
    return true;
}();

// One counted step of the preparation: the loader's count, then the end of the frame.
engine::Task<void> countStep() {
    // Without a loader the step is not counted, but the wait for the end of the frame still
    // happens.
    if (StartLoader* loader = StartLoader::Instance()) loader->AddLoadingProcess();
    co_await engine::endOfFrame();
}
}  // namespace

void GamePlay::onCreate() {
    // A live instance is kept, so a second hub does not replace the first.
    if (!_instance) {
        engine::GameObject* obj = engine().find(gameObject().name());
        if (obj) {
            _instance = obj->getComponent<GamePlay>();
            if (!_instance) GameUtils::Log("GamePlay Instance Null");
        } else {
            GameUtils::Log("GamePlay Not Found");
        }
    }
    // The match scene opened by itself still gets its app core.
    if (!engine().findIncludingInactive("Core") && engine().scenes().has("Core")) engine().loadScene("Core");
}

void GamePlay::onStart() {
    GameUtils::Log("Loaded GamePlay");
    GameUtils::Log(fmt::format("update/fixed interval: {0}, {1}", engine().frameInterval(), engine().time().fixedDeltaTime));
}

void GamePlay::onDestroy() {
    // Compared with this, so destroying another hub leaves the reference in place.
    if (_instance.get() == this) _instance.reset();
}

engine::GameObject* GamePlay::MainMenuRoot() {
    if (!engine::Engine::hasCurrent()) return nullptr;
    // The search includes inactive objects, so GameReset can find a hidden menu and switch it on
    // again.
    return engine::Engine::current().findIncludingInactive("MainMenu");
}

void GamePlay::SetTouchControls(bool on) {
    if (engine::TouchManager* t = touchKit_TouchManager.get()) {
        t->setControlsEnabled(on);
        t->setControlsEnabledOnTouch(on);
    }
}

engine::Task<void> GamePlay::InitAsync() {
    // The hub may be destroyed while the task waits, so members are reached through this reference
    // after the await.
    engine::Ref<GamePlay> self(this);
    int step = 0;
    // Raised before any step runs, so a timer left from the previous match already sees a
    // different number.
    ++generation_;
    preparing_ = true;
    try {
        co_await RunSteps(step);
    } catch (const engine::OperationCanceled&) {
        // A cancelled preparation is neither reported as a fault nor undone; only the flag is
        // cleared.
        if (GamePlay* g = self.get()) g->preparing_ = false;
        throw;
    } catch (...) {
        // RunSteps writes its progress into step by reference, so an exception from the item
        // manager's Init is reported as step 4.
        engine::log().fault(fmt::format("GamePlay / InitAsync / step {}", step), engine::describeCurrentException());
        if (GamePlay* g = self.get()) {
            g->UndoFailedPreparation();
            g->preparing_ = false;
        }
        // The awaiting caller (the start-up, the result's return) learns that it failed.
        throw;
    }
    if (GamePlay* g = self.get()) g->preparing_ = false;
}

// Each wait is followed by a test of self, because the hub may have gone in the meantime. The
// reference step stays valid because it lives in InitAsync, which is awaiting this task.
engine::Task<void> GamePlay::RunSteps(int& step) {
    engine::Ref<GamePlay> self(this);
    step = 1;
    GameUtils::Log("Init()");
    InitAsyncComplete = false;
    MatchEvents::of(engine()).PreparationStarted.invoke();
    SetTouchControls(false);
    if (engine::GameObject* ui = inGame_UI.get()) ui->setActive(false);
    if (mapManager) mapManager->SetUpMap();
    if (playerManager) {
        playerManager->SetPlayer();
        playerManager->SetPlayerCameraDistance(80.f, 1.f, 50.f, 0.f);
    }
    if (Player* user = playerManager ? playerManager->userPlayer.get() : nullptr)
        MatchEvents::of(engine()).PreparationBarPlaced.invoke(*user);
    co_await countStep();
    if (!self) co_return;

    step = 2;
    if (aiPlayerManager) {
        aiPlayerManager->Init();
        co_await aiPlayerManager->StartAIPlayerSpawnTimerAsync();
        if (!self) co_return;
    }
    // Must follow the bots' spawning, since the pools are warmed for the number of characters now
    // in the containers: one user and nine bots give 10.
    MatchPools::WarmPools(engine(), CharacterCount());
    co_await countStep();
    if (!self) co_return;

    step = 3;
    if (battleRoyaleZone) battleRoyaleZone->Init();
    co_await countStep();
    if (!self) co_return;

    step = 4;
    if (itemDropManager) {
        itemDropManager->Init();
        itemDropManager->SetItemFirst();
        itemDropManager->StartItemDropTimer();
    }
    co_await countStep();
    if (!self) co_return;

    step = 5;
    if (gameClearManager) gameClearManager->Init();
    co_await countStep();
    if (!self) co_return;

    step = 6;
    // Comes after the map, zone and item steps, so the scan runs with their work in place.
    if (astarPath) engine::Navigation::of(engine()).rescan();
    InitAsyncComplete = true;
}

int GamePlay::CharacterCount() const {
    int n = 0;
    if (playerManager)
        if (engine::GameObject* c = playerManager->playersPos.get()) n += c->childCount();
    if (aiPlayerManager)
        if (engine::GameObject* c = aiPlayerManager->aiPlayersPos.get()) n += c->childCount();
    return n;
}

// Called from inside a catch block. Both clean-ups catch their own exceptions, so the original
// failure is the one rethrown and InitAsync still gets to clear its preparing flag.
void GamePlay::UndoFailedPreparation() {
    InitAsyncComplete = false;
    // What the failed steps placed goes back, so the next preparation starts from empty
    // containers; a failure in this clean-up is reported too and the rest still runs.
    auto guarded = [](const char* what, auto&& f) {
        try {
            f();
        } catch (...) {
            engine::log().fault(fmt::format("GamePlay / InitAsync / undo {}", what), engine::describeCurrentException());
        }
    };
    guarded("zone", [&] {
        if (battleRoyaleZone) battleRoyaleZone->ResetRandomFireEffect();
    });
    guarded("objects", [&] { Reset(); });
}

void GamePlay::Reset() {
    GameUtils::Log("Reset()");
    if (playerManager) playerManager->AllDestroy();
    if (aiPlayerManager) aiPlayerManager->AllDestroy();
    if (itemDropManager) itemDropManager->AllDestroy();
    engine::GameObject* container = weaponPos.get();
    engine::ObjectPool* pool = engine::Pools::of(engine()).find(MatchPools::kWeapon);
    if (!container || !pool) return;
    // Pool objects only; anything else in the container is passed over and stays.
    for (int i = 0; i < container->childCount();) {
        engine::GameObject* c = container->child(i);
        if (pool->isSpawned(*c)) pool->despawn(*c, tempPos.get());
        else ++i;
    }
}

// Acts on the current hub, not on this, and does nothing when there is none.
void GamePlay::InGamePause() {
    if (GamePlay* hub = Instance()) hub->SetTouchControls(false);
}

void GamePlay::InGameResume() {
    if (GamePlay* hub = Instance()) hub->SetTouchControls(true);
}

}  // namespace duvuzev
