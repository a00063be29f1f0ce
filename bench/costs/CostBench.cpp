// What a match costs, in the figures the game is held to:
//
// - StartUpToPreparedMatch: the game started as the executable starts it (headless, a fresh
//   data folder, the entry scene) until the first match is prepared. LaterPreparation: one more
//   preparation of that match after a reset (what the result screen's return costs).
// - AllocationsPerFrame/menu: the idle main menu (the match prepared behind it), after its first
//   five seconds; AllocationsPerFrame/match/N: a started match of N characters with the zone
//   shrinking, after its first five seconds. "per_frame" is the mean over ten seconds of frames,
//   "worst" the most in one frame, "frames" how many of them allocated at all.
// - CostPerCharacter/N: one simulated second of a running match (the user standing, the bots at
//   play, the zone shrinking) per live character, for 20 to 200 characters (the bench raises the
//   game's spawn cap of 100 bots). "us_per_character" should stay flat as N grows; it divides
//   by the characters each frame simulated (see BM_CostPerCharacter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <ctime>
#include <unistd.h>

#include "AllocationCount.h"
#include "game/GameSetup.h"
#include "match/flow/GameClearManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GameStartManager.h"
#include "match/player/Player.h"
#include "match/spawn/AIPlayerManager.h"
#include "match/spawn/PlayerManager.h"
#include "match/zone/BattleRoyaleZone.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"
#include "support/MatchRig.h"

using namespace duvuzev;
namespace fs = std::filesystem;

namespace {

constexpr int kMaxStartUpFrames = 60 * 60;

// The game as the executable starts it headless, in a fresh data folder.
class StartedGame {
public:
    StartedGame() : dir_(fs::temp_directory_path() / ("duvuzev-bench-costs-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Settings settings;
        settings.set("paths.data_dir", dir_.string());
        engine::Engine::Options o;
        o.seed = 7;
        o.consoleLog = false;
        engine_ = std::make_unique<engine::Engine>(o, std::move(settings));
        prefs_ = std::make_unique<engine::Preferences>(engine::defaultDataDir());
        saves_ = std::make_unique<engine::SaveFiles>(engine::defaultDataDir());
        engine::setCurrentPreferences(prefs_.get());
        engine::setCurrentSaveFiles(saves_.get());
        registerGame(*engine_, GameOptions{});
        ok_ = engine_->loadScene(entrySceneName());
    }
    ~StartedGame() {
        engine_->quit();
        engine_.reset();
        engine::setCurrentPreferences(nullptr);
        engine::setCurrentSaveFiles(nullptr);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    static bool prepared() {
        GamePlay* hub = GamePlay::Instance();
        return hub && hub->InitAsyncComplete && !hub->preparing();
    }
    // Frames until the first match is prepared; -1 when it never is.
    int runToPrepared() {
        if (!ok_) return -1;
        for (int f = 1; f <= kMaxStartUpFrames; ++f) {
            engine_->step();
            if (prepared()) return f;
        }
        return -1;
    }

private:
    fs::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::SaveFiles> saves_;
    bool ok_ = false;
};

void BM_StartUpToPreparedMatch(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        auto game = std::make_unique<StartedGame>();
        frames = game->runToPrepared();
        state.PauseTiming();  // the shutdown is not part of the start
        game.reset();
        if (frames < 0) {
            state.SkipWithError("no match was prepared");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToPreparedMatch)->Name("StartUpToPreparedMatch")->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_LaterPreparation(benchmark::State& state) {
    StartedGame game;
    if (game.runToPrepared() < 0) {
        state.SkipWithError("no match was prepared");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        GamePlay::Instance()->gameClearManager->GameReset();
        game.engine().step();
        state.ResumeTiming();
        engine::Task<void> t = GamePlay::Instance()->InitAsync();
        for (int f = 0; !t.done() && f < kMaxStartUpFrames; ++f) game.engine().step();
    }
}
BENCHMARK(BM_LaterPreparation)->Name("LaterPreparation")->Unit(benchmark::kMillisecond);

// Counts the allocations of `frames` frames: the mean, the most in one, how many allocated.
template <class Step>
void countFrames(benchmark::State& state, int frames, Step&& step) {
    uint64_t total = 0, worst = 0, allocating = 0;
    bench::startCounting();
    for (int f = 0; f < frames; ++f) {
        const uint64_t before = bench::allocationCount();
        step();
        const uint64_t n = bench::allocationCount() - before;
        total += n;
        worst = std::max(worst, n);
        allocating += n > 0;
    }
    bench::stopCounting();
    state.counters["per_frame"] = static_cast<double>(total) / frames;
    state.counters["worst"] = static_cast<double>(worst);
    state.counters["frames"] = static_cast<double>(allocating);
}

void BM_AllocationsInTheMenu(benchmark::State& state) {
    StartedGame game;
    if (game.runToPrepared() < 0) {
        state.SkipWithError("no match was prepared");
        return;
    }
    game.engine().runFrames(5 * 60);
    for (auto _ : state) countFrames(state, 10 * 60, [&] { game.engine().step(); });
}
BENCHMARK(BM_AllocationsInTheMenu)->Name("AllocationsPerFrame/menu")->Iterations(1);

void BM_AllocationsInAMatch(benchmark::State& state) {
    bench::MatchRig rig(static_cast<int>(state.range(0)));
    if (!bench::readyToPlay(rig, state)) return;
    rig.engine().step();
    rig.hub().battleRoyaleZone->ForceNextStep();  // the zone shrinks from the first frame
    rig.engine().runFrames(5 * 60);
    for (auto _ : state) countFrames(state, 10 * 60, [&] { rig.engine().step(); });
    if (rig.hub().gameClearManager->isClear) state.SkipWithError("the match ended while it was measured");
}
BENCHMARK(BM_AllocationsInAMatch)->Name("AllocationsPerFrame/match")->Arg(20)->Arg(101)->Iterations(1);

// The characters a frame simulates: those in their containers (the user's and the bots'), alive
// or a body that has not yet gone back to its pool (a body keeps its motor, triggers and updates
// until then), and how many of them are alive.
double threadCpuUs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

struct CharacterCount {
    int simulated = 0;
    int alive = 0;
};
CharacterCount countCharacters(GamePlay& hub) {
    CharacterCount n;
    for (engine::GameObject* container : {hub.playerManager->playersPos.get(), hub.aiPlayerManager->aiPlayersPos.get()}) {
        if (!container) continue;
        for (engine::GameObject* c : container->children()) {
            const Player* p = c->getComponent<Player>();
            if (!p) continue;
            ++n.simulated;
            n.alive += !p->isDead;
        }
    }
    return n;
}

// The main thread's processor time (a match runs on it alone; on a shared machine its wall time
// swings with the load, so that is reported beside it) of the frames divided by the character-seconds they simulated: every frame's
// characters counted as it starts (a second of 60 frames with 100 characters in its first 30
// and 90 in the rest counts 95). "alive" is the mean of those alive, for reading the figure.
// The clocks are read once a second of frames (and around a restart), not around each frame:
// reading the thread's processor time is a system call of about a microsecond, which around
// every frame of a small match would weigh as much as a character's own work.
void BM_CostPerCharacter(benchmark::State& state) {
    const int characters = static_cast<int>(state.range(0));
    bench::MatchRig rig(characters);
    if (!bench::rigOk(rig, state)) return;
    auto start = [&] {
        rig.hub().aiPlayerManager->maxSpawnPasses = characters - 1;
        if (!bench::readyToPlay(rig, state)) return false;
        rig.engine().step();
        rig.hub().battleRoyaleZone->ForceNextStep();
        return true;
    };
    if (!start()) return;
    double wallUs = 0, cpuUs = 0, characterFrames = 0, aliveFrames = 0, frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = threadCpuUs();
        auto lap = [&] {
            cpuUs += threadCpuUs() - c0;
            wallUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        };
        for (int f = 0; f < 60; ++f) {
            const CharacterCount n = countCharacters(rig.hub());
            rig.engine().step();
            characterFrames += n.simulated;
            aliveFrames += n.alive;
            frames += 1;
            if (rig.hub().gameClearManager->isClear) {
                lap();
                state.PauseTiming();
                const bool ok = start();
                state.ResumeTiming();
                if (!ok) return;
                t0 = std::chrono::steady_clock::now();
                c0 = threadCpuUs();
            }
        }
        lap();
    }
    state.counters["characters"] = characterFrames / frames;
    state.counters["alive"] = aliveFrames / frames;
    // Character-seconds are character-frames over 60.
    state.counters["us_per_character"] = characterFrames > 0 ? cpuUs * 60.0 / characterFrames : 0;
    state.counters["wall_us_per_character"] = characterFrames > 0 ? wallUs * 60.0 / characterFrames : 0;
}
BENCHMARK(BM_CostPerCharacter)
    ->Name("CostPerCharacter")
    ->Arg(20)
    ->Arg(50)
    ->Arg(101)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
