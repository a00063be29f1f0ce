/*
 * Plays matches unattended by stepping a small state machine once per call of a LateUpdate frame
 * hook. Control goes from waiting for a prepared match, to playing, to returning to the menu, and
 * then round again or to the end, where the engine is asked to quit. The game's objects are looked
 * up afresh on each step, so only plain values and the state carry over between frames. The caller
 * reads progress through a reference into the object that the hook keeps alive.
 */
#include "game/MatchAutoPlay.h"

#include <memory>

#include <fmt/format.h>

#include "app/Core.h"
#include "app/GameUtils.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/GameStartManager.h"
#include "match/player/Player.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/spawn/PlayerManager.h"
#include "platform/core/Engine.h"
#include "ui/popups/PopUp_Result.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

namespace {

constexpr const char* kResultPopup = "PopUp_Result";

class AutoPlay {
public:
    AutoPlay(engine::Engine& e, int matches) : engine_(e), matches_(matches) {}

    void frame() {
        GamePlay* hub = GamePlay::Instance();
        Core* core = Core::Instance();
        // Without the hub, the core object or the popup manager the step is skipped and the state
        // kept, so the run resumes where it was.
        if (!hub || !core || !core->uiPopUpManager) return;
        switch (state_) {
        case State::WaitPrepared:
            // GameStart() comes last because it acts: it is reached only when the other conditions
            // hold. If it returns false the state stays, and the next frame tries again.
            if (hub->InitAsyncComplete && !hub->preparing() && !playing(*hub) && !hub->gameClearManager->isClear &&
                hub->gameStartManager && hub->gameStartManager->GameStart()) {
                GameUtils::Log(fmt::format("MatchAutoPlay / play pressed / match {0}", result_.matchesPlayed + 1));
                startedAt_ = engine_.time().time;
                // -1 means not counted yet, since 0 is a possible number of bots.
                botsAtStart_ = -1;
                state_ = State::Playing;
            }
            break;
        case State::Playing:
            if (playing(*hub)) Watch(*hub);
            // Leaving this state in the same step counts a result once, though its popup stays up
            // for more frames. The logged length ends at the last frame seen in play: started at
            // 10.0, last in play at 95.5, popup at 98.0 gives 85.5 s.
            if (!playing(*hub) && core->uiPopUpManager->CheckIsView(kResultPopup)) {
                ++result_.matchesPlayed;
                GameUtils::Log(fmt::format("MatchAutoPlay / result shown / match {0} / {1:.1f} s of play / bots "
                                           "{2} at the start, {3} at the end / user score {4}, kills {5} / gold {6} / "
                                           "star points {7}",
                                           result_.matchesPlayed, lastPlayAt_ - startedAt_, botsAtStart_, botsAtEnd_,
                                           userScore_, userKills_, hub->gamePlayState->goldCount,
                                           hub->gamePlayState->starPointCount));
                state_ = State::Returning;
            }
            break;
        case State::Returning: Return(*hub, *core->uiPopUpManager); break;
        case State::Done: break;
        }
    }

    MatchAutoPlayResult result_;

private:
    // The return from the result to the menu, after the match has been counted. The result's
    // main-menu button: a first press may only end the counting; the return credits the gold,
    // prepares the next match once and closes the popup. A return that ends with the popup
    // still shown has failed; it is not pressed again.
    void Return(GamePlay& hub, UIPopUpManager& popups) {
        PopUp_Result* result = popups.Get<PopUp_Result>(kResultPopup);
        // Seeing the return under way stops further presses; until then each frame presses again.
        if (result && result->returning()) returnStarted_ = true;
        else if (result && !returnStarted_) result->Click_MainMenu();
        if (hub.preparing() || (result && result->returning())) return;
        const bool shown = popups.CheckIsView(kResultPopup);
        if (shown && !returnStarted_) return;  // not pressed yet (or only the counting ended)
        returnStarted_ = false;
        // A closed popup alone is not enough: the hub must also report its preparation complete.
        const bool prepared = !shown && hub.InitAsyncComplete;
        GameUtils::Log(fmt::format("MatchAutoPlay / next match {0}", prepared ? "prepared" : "failed"));
        // A failed return ends the run even with matches left. With matches_ at 2, a good first
        // return gives 1 >= 2, false, and play goes on.
        if (!prepared || result_.matchesPlayed >= matches_) {
            result_.nextPrepared = prepared;
            state_ = State::Done;
            engine_.quit();
        } else {
            state_ = State::WaitPrepared;
        }
    }

    enum class State { WaitPrepared, Playing, Returning, Done };
    static bool playing(GamePlay& hub) {
        return hub.gamePlayState && hub.gamePlayState->inGamePlayType == GamePlayState::InGamePlayType::Play;
    }

    engine::Engine& engine_;
    int matches_;
    // What the summary line tells of the match, read while it is played.
    void Watch(GamePlay& hub) {
        lastPlayAt_ = engine_.time().time;
        const int bots = hub.aiPlayerManager && hub.aiPlayerManager->aiPlayersPos
                             ? hub.aiPlayerManager->aiPlayersPos->childCount()
                             : 0;
        if (botsAtStart_ < 0) botsAtStart_ = bots;
        botsAtEnd_ = bots;
        if (Player* user = hub.playerManager ? hub.playerManager->userPlayer.get() : nullptr) {
            userScore_ = user->currentScore;
            userKills_ = user->killCount;
        }
    }

    State state_ = State::WaitPrepared;
    double startedAt_ = 0;
    double lastPlayAt_ = 0;
    int botsAtStart_ = -1;
    int botsAtEnd_ = 0;
    int userScore_ = 0;
    int userKills_ = 0;
    bool returnStarted_ = false;
};

}  // namespace

int64_t matchAutoPlayFrameLimit(int matches) {
    // Typed int64_t so that the product below is computed in 64 bits: 108000 frames for one match,
    // 324000 for three.
    constexpr int64_t kFramesPerMatch = 30 * 60 * 60;  // 30 min at the headless 60 frames a second
    return kFramesPerMatch * (matches < 1 ? 1 : matches);
}

const MatchAutoPlayResult& installMatchAutoPlay(engine::Engine& engine, int matches) {
    auto play = std::make_shared<AutoPlay>(engine, matches < 1 ? 1 : matches);
    // The hook's copy of the shared pointer keeps the object, and so the returned reference, valid
    // after this function ends.
    engine.addFrameHook(engine::FramePhase::LateUpdate, [play] { play->frame(); });
    return play->result_;
}

}  // namespace duvuzev
