#include "game/MatchAutoPlay.h"

#include <memory>
#include <optional>

#include <fmt/format.h>

#include "app/Core.h"
#include "app/GameUtils.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/flow/GameStartManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Task.h"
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
        if (!hub || !core || !core->uiPopUpManager) return;
        switch (state_) {
        case State::WaitPrepared:
            if (hub->InitAsyncComplete && !hub->preparing() && !playing(*hub) && !hub->gameClearManager->isClear &&
                hub->gameStartManager && hub->gameStartManager->GameStart()) {
                GameUtils::Log(fmt::format("MatchAutoPlay / play pressed / match {0}", result_.matchesPlayed + 1));
                state_ = State::Playing;
            }
            break;
        case State::Playing:
            if (!playing(*hub) && core->uiPopUpManager->CheckIsView(kResultPopup)) {
                ++result_.matchesPlayed;
                GameUtils::Log(fmt::format("MatchAutoPlay / result shown / match {0}", result_.matchesPlayed));
                preparation_.emplace(hub->InitAsync());
                state_ = State::Preparing;
            }
            break;
        case State::Preparing:
            if (preparation_ && preparation_->done()) {
                preparation_.reset();
                core->uiPopUpManager->Hide(kResultPopup);
                const bool prepared = hub->InitAsyncComplete;
                GameUtils::Log(fmt::format("MatchAutoPlay / next match {0}", prepared ? "prepared" : "failed"));
                if (!prepared || result_.matchesPlayed >= matches_) {
                    result_.nextPrepared = prepared;
                    state_ = State::Done;
                    engine_.quit();
                } else {
                    state_ = State::WaitPrepared;
                }
            }
            break;
        case State::Done: break;
        }
    }

    MatchAutoPlayResult result_;

private:
    enum class State { WaitPrepared, Playing, Preparing, Done };
    static bool playing(GamePlay& hub) {
        return hub.gamePlayState && hub.gamePlayState->inGamePlayType == GamePlayState::InGamePlayType::Play;
    }

    engine::Engine& engine_;
    int matches_;
    State state_ = State::WaitPrepared;
    std::optional<engine::Task<void>> preparation_;
};

}  // namespace

const MatchAutoPlayResult& installMatchAutoPlay(engine::Engine& engine, int matches) {
    auto play = std::make_shared<AutoPlay>(engine, matches < 1 ? 1 : matches);
    engine.addFrameHook(engine::FramePhase::LateUpdate, [play] { play->frame(); });
    return play->result_;
}

}  // namespace duvuzev
