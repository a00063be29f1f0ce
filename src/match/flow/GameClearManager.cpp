/*
 * Decides when a match is won and takes the scene back to its menu state. CheckAllKill starts the
 * ship's escape and a timer, and the timer calls GameClear, which saves the user's totals, runs
 * GameReset and then announces the clear. isClear stays true after that until Init runs in the
 * next preparation, so repeated calls in between do nothing.
 */
#include "match/flow/GameClearManager.h"

#include "app/GameUtils.h"
#include "match/controls/InGameControllerManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/MatchEvents.h"
#include "match/player/Player.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/spawn/ItemDropManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/BattleRoyaleZone.h"
#include "match/zone/Spaceship_X.h"
#include "platform/core/Engine.h"
#include "platform/fx/FollowCamera.h"

namespace duvuzev {

void GameClearManager::Init() { isClear = false; }

void GameClearManager::CheckAllKill() {
    GameUtils::Log("CheckAllKill()");
    // Counts the children of the two containers, with a missing container as 0. One bot left gives
    // 0 + 1 = 1 and the method returns; the user's own container is not counted.
    int others = otherPlayersPos ? otherPlayersPos->childCount() : 0;
    int bots = aiPlayersPos ? aiPlayersPos->childCount() : 0;
    if (others + bots != 0) return;
    // An escape already under way, or a match already cleared, starts no second one.
    if (isClear || escapeTimer_.active()) return;
    GamePlay* hub = GamePlay::Instance();
    if (!hub) return;
    PlayerManager* pm = hub->playerManager.get();
    if (pm && pm->playersPos) pm->playersPos->setActive(false);
    Spaceship_X* ship = hub->battleRoyaleZone ? hub->battleRoyaleZone->Spaceship_0.get() : nullptr;
    // With no ship the camera keeps its target, but the timer below still starts and the match is
    // still cleared.
    if (pm && pm->playerCamera && ship) pm->playerCamera->setTarget(&ship->gameObject());
    if (ship) ship->Play_Escape();
    engine::Ref<GameClearManager> self(this);
    // Captured now to be compared later: if this is 4 and another preparation has made it 5, the
    // timer does nothing.
    uint64_t generation = hub->generation();
    escapeTimer_ = engine().timers().after(
        kEscapeDelay,
        [self, generation] {
            GameClearManager* m = self.get();
            GamePlay* h = GamePlay::Instance();
            // Only the match the escape began in may be cleared by it.
            if (!m || !h || h->generation() != generation) return;
            m->GameClear();
        },
        &gameObject());
}

void GameClearManager::GameClear() {
    GameUtils::Log("GameClear()");
    if (isClear) return;
    // Set before the reset and the events below, so a call made from inside them returns at once.
    isClear = true;
    escapeTimer_.dispose();
    escapeTimer_ = {};
    GamePlay* hub = GamePlay::Instance();
    if (hub && hub->gamePlayState && hub->playerManager)
        if (Player* user = hub->playerManager->userPlayer.get()) {
            // The totals must be copied before GameReset, whose last step has the player manager
            // destroy its players.
            hub->gamePlayState->goldCount = user->currentGold;
            hub->gamePlayState->starPointCount = user->starPointCount;
        }
    GameReset();
    // Raised last, so listeners find the totals stored and the menu already active.
    MatchEvents::of(engine()).MatchCleared.invoke();
}

// Stops the zone, the bots, the item timer and the controls before hub->Reset takes the objects
// away. Parts the hub lacks are skipped.
void GameClearManager::GameReset() {
    GameUtils::Log("GameReset()");
    GamePlay* hub = GamePlay::Instance();
    if (!hub) return;
    if (hub->gamePlayState) hub->gamePlayState->inGamePlayType = GamePlayState::InGamePlayType::Ready;
    if (hub->battleRoyaleZone) hub->battleRoyaleZone->ResetBattleZone();
    if (hub->aiPlayerManager) hub->aiPlayerManager->AllAIPlayer_StopAI();
    if (hub->itemDropManager) hub->itemDropManager->StopItemDropTimer();
    if (hub->inGameControllerManager) hub->inGameControllerManager->StopControl();
    hub->SetTouchControls(false);
    // A match that ends while paused (the user killed behind the popup) leaves no pause popup
    // whose buttons could reach the next match.
    MatchEvents::of(engine()).MatchReset.invoke();
    if (engine::GameObject* ui = hub->inGame_UI.get()) ui->setActive(false);
    if (engine::GameObject* menu = GamePlay::MainMenuRoot()) menu->setActive(true);
    hub->Reset();
}

}  // namespace duvuzev
