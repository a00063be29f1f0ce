#pragma once
// A match set up for benchmarks: the game registered on an engine of its own (seed 7, a fresh
// data folder), the core, menu and match scenes loaded, and the shipped balance with another
// character count. prepare() runs one preparation to its end.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "game/GameSetup.h"
#include "masterdata/MSPManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GameStartManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Task.h"
#include "platform/storage/Clock.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"
#include "support/GameBaseCount.h"

namespace duvuzev::bench {

class MatchRig {
public:
    explicit MatchRig(int characters)
        : dir_(std::filesystem::temp_directory_path() / ("duvuzev-bench-match-" + std::to_string(::getpid()))),
          prefs_((std::filesystem::create_directories(dir_), dir_)),
          files_(dir_) {
        engine::setCurrentPreferences(&prefs_);
        engine::setCurrentSaveFiles(&files_);
        engine::setCurrentClock(&clock_);
        engine::Engine::Options o;
        o.seed = 7;
        o.consoleLog = false;
        engine_ = std::make_unique<engine::Engine>(o);
        registerGame(*engine_, GameOptions{});
        if (auto bytes = gameBaseWithCount(*engine_, characters))
            engine_->resources().registerBytes(std::string(MSPManager::kResourcePrefix) + "Game_Base", *bytes);
        else
            ok_ = false;
        engine_->loadScene("Core");
        engine_->loadScene("MainMenu");
        engine_->loadScene("GamePlay");
        engine_->step();
        ok_ = ok_ && GamePlay::Instance();
    }
    ~MatchRig() {
        engine_.reset();
        engine::setCurrentPreferences(nullptr);
        engine::setCurrentSaveFiles(nullptr);
        engine::setCurrentClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    MatchRig(const MatchRig&) = delete;
    MatchRig& operator=(const MatchRig&) = delete;

    bool ok() const { return ok_; }
    engine::Engine& engine() { return *engine_; }
    GamePlay& hub() { return *GamePlay::Instance(); }
    int prepare() {
        engine::Task<void> t = hub().InitAsync();
        int frames = 0;
        while (!t.done() && frames < 1000) {
            engine_->step();
            ++frames;
        }
        return frames;
    }

private:
    std::filesystem::path dir_;
    engine::Preferences prefs_;
    engine::SaveFiles files_;
    engine::FakeClock clock_;
    std::unique_ptr<engine::Engine> engine_;
    bool ok_ = true;
};

// False (and the benchmark skipped with why) when the match cannot be set up.
inline bool rigOk(MatchRig& rig, benchmark::State& state) {
    if (rig.ok()) return true;
    state.SkipWithError("the match could not be set up (build duvuzev_balance_data first)");
    return false;
}

// A prepared and started match, or false with the benchmark skipped.
inline bool readyToPlay(MatchRig& rig, benchmark::State& state) {
    if (!rigOk(rig, state)) return false;
    rig.prepare();
    if (rig.hub().gameStartManager->GameStart()) return true;
    state.SkipWithError("the match did not start");
    return false;
}

}  // namespace duvuzev::bench
