/*
 * Moves a prepared match into play: a check that changes nothing, then a fixed run of calls on the
 * hub's managers. The state turns to Play midway, and from then on CanStart refuses until the
 * state is Ready again. The managers are tested for null before use, so a hub with fewer of them
 * still starts with those it has.
 */
#include "match/flow/GameStartManager.h"

#include "app/Core.h"
#include "app/GameSoundManager.h"
#include "app/GameUtils.h"
#include "app/UserSecureDataManager.h"
#include "match/flow/GameClearManager.h"
#include "match/controls/InGameControllerManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchEvents.h"
#include "match/player/Player.h"
#include "match/flow/GamePlayState.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/BattleRoyaleZone.h"

namespace duvuzev {

bool GameStartManager::CanStart() {
    GamePlay* hub = GamePlay::Instance();
    if (!hub || !hub->InitAsyncComplete || hub->preparing()) return false;
    // A hub without a state record cannot start, which lets GameStart write through gamePlayState
    // with no test of its own.
    if (!hub->gamePlayState || hub->gamePlayState->inGamePlayType != GamePlayState::InGamePlayType::Ready) return false;
    if (hub->gameClearManager && hub->gameClearManager->isClear) return false;
    return true;
}

bool GameStartManager::GameStart() {
    GameUtils::Log("GameStart()");
    if (!CanStart()) return false;
    GamePlay& hub = *GamePlay::Instance();
    if (hub.playerManager) hub.playerManager->ApplyStatus();
    if (hub.aiPlayerManager) hub.aiPlayerManager->ApplyStatus();
    if (hub.battleRoyaleZone) hub.battleRoyaleZone->StartBattleZone();
    if (engine::GameObject* menu = GamePlay::MainMenuRoot()) menu->setActive(false);
    hub.SetTouchControls(true);
    if (engine::GameObject* ui = hub.inGame_UI.get()) ui->setActive(true);
    // Listeners run while the state is still Ready; stick control and bots begin after the switch
    // to Play.
    MatchEvents::of(engine()).MatchStarted.invoke();
    hub.gamePlayState->inGamePlayType = GamePlayState::InGamePlayType::Play;
    if (hub.inGameControllerManager) hub.inGameControllerManager->StartControl();
    if (hub.aiPlayerManager) hub.aiPlayerManager->AllAIPlayer_StartAI();
    if (hub.playerManager)
        if (Player* user = hub.playerManager->userPlayer.get()) user->ResetCharacterSizeInGame();
    if (Core* core = Core::Instance()) {
        if (core->gameSoundManager) core->gameSoundManager->Play_BGM("BGM_InGame_Loop");
        // Refused starts return long before this, so they add nothing to the play count.
        if (core->userSecureDataManager) core->userSecureDataManager->AddGamePlayCount();
    }
    if (hub.aiPlayerManager) hub.aiPlayerManager->ShowWaypointIndicator();
    return true;
}

}  // namespace duvuzev
