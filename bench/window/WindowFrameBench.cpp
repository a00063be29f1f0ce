// Whole frames of a started match in the desktop window, for 20 and 101 characters: events,
// one engine step of 1/60 s, drawing the scene and the interface, swap, and glFinish so the
// renderer's work is in the frame. Run under a display, e.g. on the software renderer:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/window/bench_window
// "frame_share_pct" is the mean frame's share of a 16.7 ms frame; "shapes" the render records
// drawn in the last frame, "elements" the interface elements; "step_ms" and "draw_ms" the mean
// engine step and drawing (with the swap) of every frame the window ran.
//
// The character count is the balance row's: the shipped Game_Base table is decoded, its count
// row changed and the table encrypted again as an in-memory resource of the engine.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "game/GameSetup.h"
#include "support/GameBaseCount.h"
#include "masterdata/MSPCipher.h"
#include "masterdata/MSPCodec.h"
#include "masterdata/MSPKeys.h"
#include "masterdata/MSPManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GameStartManager.h"
#include "match/spawn/AIPlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/Clock.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"
#include "platform/window/WindowLoop.h"

using namespace duvuzev;
using duvuzev::bench::gameBaseWithCount;
namespace fs = std::filesystem;

namespace {

void BM_MatchFrameInWindow(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("duvuzev-bench-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Preferences prefs(dir);
    engine::SaveFiles files(dir);
    engine::FakeClock clock;
    engine::setCurrentPreferences(&prefs);
    engine::setCurrentSaveFiles(&files);
    engine::setCurrentClock(&clock);
    {
        engine::Engine::Options o;
        o.seed = 7;
        o.consoleLog = false;
        engine::Engine e(o);
        registerGame(e, GameOptions{});
        std::string error;
        engine::WindowOptions wo;
        wo.vsync = false;
        auto loop = engine::WindowLoop::open(e, wo, &error);
        auto bytes = gameBaseWithCount(e, static_cast<int>(state.range(0)));
        if (!loop || !bytes) {
            state.SkipWithError(loop ? "no balance tables (build duvuzev_balance_data first)" : ("no window: " + error).c_str());
        } else {
            loop->fonts().setDefault(engine::fontFromSettings(e.settings(), "fonts.font_en"));
            e.resources().registerBytes(std::string(MSPManager::kResourcePrefix) + "Game_Base", *bytes);
            e.loadScene("Core");
            e.loadScene("MainMenu");
            e.loadScene("GamePlay");
            e.step();
            engine::Task<void> prepare = GamePlay::Instance()->InitAsync();
            for (int i = 0; i < 2000 && !prepare.done(); ++i) e.step();
            if (!GamePlay::Instance()->gameStartManager->GameStart()) {
                state.SkipWithError("the match did not start");
            } else {
                for (int i = 0; i < 120; ++i) loop->frame(1.0 / 60.0);  // text images and buffers made
                double totalMs = 0;
                int64_t n = 0;
                for (auto _ : state) {
                    const auto t0 = std::chrono::steady_clock::now();
                    loop->frame(1.0 / 60.0);
                    glFinish();
                    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                    ++n;
                }
                const auto s = loop->stats();
                state.counters["frame_share_pct"] = n ? totalMs / static_cast<double>(n) / (1000.0 / 60.0) * 100.0 : 0.0;
                state.counters["step_ms"] = s.stepMs;
                state.counters["draw_ms"] = s.drawMs;
                state.counters["shapes"] = static_cast<double>(s.shapes);
                state.counters["elements"] = static_cast<double>(s.elements);
                state.counters["bots"] = GamePlay::Instance()->aiPlayerManager->aiPlayersPos->childCount();
            }
        }
        loop.reset();
    }
    engine::setCurrentPreferences(nullptr);
    engine::setCurrentSaveFiles(nullptr);
    engine::setCurrentClock(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_MatchFrameInWindow)->Arg(20)->Arg(101)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
