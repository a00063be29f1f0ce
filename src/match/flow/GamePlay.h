#pragma once
// The match hub: the one component of the "GamePlay" scene that holds every in-match manager,
// container and in-match screen piece, the state record and the flag that says the next match
// is prepared. Every in-match class reaches the others through the hub: one part through
// GamePlay::Find(&GamePlay::part) (null without a hub or without that part), the hub itself
// through GamePlay::Instance().
//
// The cycle: InitAsync prepares a match behind the menu (six steps, the first five counted on
// the start-up loader); GameStartManager.GameStart starts it; GameClearManager.GameClear ends
// it, resets the scene and shows the result; InitAsync runs again for the next one.
//
// A preparation step that fails is written to the always-on fault sink with its step named;
// what it had placed is returned, InitAsyncComplete stays false (play does nothing), the task
// ends with the failure (its awaiting caller sees it) and the next InitAsync starts afresh. `generation` counts preparations, so work started for one
// match can tell that a later one has begun.
//
// The controls and the pick-up fields are wired by the match scene's builder; a hub built
// without them (a test of the flow alone) reads them empty, and their callers skip them. The
// in-match screen's fields (`uiInGame`, `uiStartMission`, `canvasScalerHelper_Landscape`) are
// set and read only by the screen, which builds itself in on the match's build events
// (MatchEvents.h); the match raises what the screen shows and never calls it, so a match
// without a screen reads them empty and plays the same.
//
// Lifetime: the match scene is loaded once and never unloaded; Instance() only reads the
// static reference set when the hub is created and cleared when it is destroyed (and reset
// with every engine).

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace engine {
class TouchManager;
}

namespace duvuzev {

class MapManager;
class GamePlayState;
class InGameControllerManager;
class EnemyManager;
class PlayerManager;
class AIPlayerManager;
class GameTimeManager;
class GameStartManager;
class ItemDropManager;
class CanvasScalerHelper_Landscape;
class BattleRoyaleZone;
class UI_StartMission;
class GameClearManager;
class UI_InGame;
class GameScoreManager;
class GameEffectManager;
class ItemRoulette;

class GamePlay : public engine::Component {
public:
    static constexpr const char* kObjectName = "GamePlay";
    static constexpr const char* kSceneName = "GamePlay";

    engine::Ref<MapManager> mapManager;
    engine::Ref<GamePlayState> gamePlayState;
    engine::ObjectRef touchKit;
    engine::ObjectRef inGame_UI;
    engine::ObjectRef touchKit_TouchkitManager;
    engine::Ref<engine::TouchManager> touchKit_TouchManager;
    engine::Ref<InGameControllerManager> inGameControllerManager;
    engine::Ref<EnemyManager> enemyManager;
    engine::Ref<PlayerManager> playerManager;
    engine::Ref<AIPlayerManager> aiPlayerManager;
    engine::Ref<GameTimeManager> gameTimeManager;
    engine::Ref<GameStartManager> gameStartManager;
    engine::Ref<ItemDropManager> itemDropManager;
    engine::Ref<CanvasScalerHelper_Landscape> canvasScalerHelper_Landscape;
    engine::ObjectRef gameView_UI_Canvas;
    engine::Ref<BattleRoyaleZone> battleRoyaleZone;
    engine::ObjectRef etcPos;
    engine::Ref<UI_StartMission> uiStartMission;
    engine::Ref<GameClearManager> gameClearManager;
    engine::ObjectRef astarPath;
    engine::Ref<UI_InGame> uiInGame;
    engine::Ref<GameScoreManager> gameScoreManager;
    engine::Ref<GameEffectManager> gameEffectManager;
    engine::ObjectRef weaponPos;
    engine::ObjectRef tempPos;
    engine::Ref<ItemRoulette> itemRoulette;
    bool InitAsyncComplete = false;

    static GamePlay* Instance() { return _instance.get(); }
    // The part at `member` of the current hub: nullptr without a hub, or when the hub was
    // built without that part (a test's partial match), so the caller skips what needed it.
    template <class T>
    static T* Find(engine::Ref<T> GamePlay::*member) {
        GamePlay* hub = Instance();
        return hub ? (hub->*member).get() : nullptr;
    }
    static engine::GameObject* Find(engine::ObjectRef GamePlay::*member) {
        GamePlay* hub = Instance();
        return hub ? (hub->*member).get() : nullptr;
    }
    static void ResetForTests() { _instance.reset(); }

    // Prepares the next match (never throws: a failed step is reported and undone).
    engine::Task<void> InitAsync();
    // Returns the match's objects to their pools.
    void Reset();
    // Touch controls off / on; neither stops time, bots, the zone or the timers.
    void InGamePause();
    void InGameResume();

    // Declared by the hub; no behaviour and no caller.
    void UpdateGameState() {}
    void UpdateUIIngameStart() {}
    void UpdateUIIngame() {}
    void GameWin() {}
    void GameLose() {}
    void OnPause() {}

    // Preparations begun so far (the first is 1).
    uint64_t generation() const { return generation_; }
    bool preparing() const { return preparing_; }
    // Characters in the match's containers now (the user's and the bots', dead bodies included).
    int CharacterCount() const;
    // Shows or hides both touch-control flags of the hub's touch manager.
    void SetTouchControls(bool on);
    // The main menu's root object (by name; nullptr when the menu scene has none).
    static engine::GameObject* MainMenuRoot();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    engine::Task<void> RunSteps(int& step);
    void UndoFailedPreparation();

    static engine::Ref<GamePlay> _instance;
    uint64_t generation_ = 0;
    bool preparing_ = false;
};

}  // namespace duvuzev
