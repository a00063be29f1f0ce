// duvuzev: runs the game from its entry scene: in a window (where there is a display), headless,
// or following the wall clock without a window.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <fmt/format.h>
#include <iostream>
#include <optional>

#include "game/GameSetup.h"
#include "game/MatchAutoPlay.h"
#include "platform/core/Engine.h"
#include "platform/storage/Clock.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"
#include "platform/video/FfmpegVideoBackend.h"
#include "platform/window/WindowLoop.h"

namespace {

// The window with its fonts and sound, or nothing when there is no display (or only one of
// SDL's stand-in video drivers, which draw where nobody sees); the caller says so.
std::unique_ptr<engine::WindowLoop> openWindow(engine::Engine& engine, std::string& error) {
    auto loop = engine::WindowLoop::open(engine, engine::windowOptionsFromSettings(engine.settings()), &error);
    if (!loop) return nullptr;
    const engine::FontFile en = engine::fontFromSettings(engine.settings(), "fonts.font_en");
    loop->fonts().setDefault(en);
    loop->fonts().map("Fonts/Font_EN", en);
    loop->fonts().map("Fonts/Font_KR", engine::fontFromSettings(engine.settings(), "fonts.font_kr"));
    if (engine.settings().getBool("audio.enabled") && !loop->enableAudio(&error))
        fmt::print("duvuzev: no sound ({})\n", error);
    // Videos play only in the window; headless runs keep the player that decodes nothing.
    engine::installFfmpegVideo(engine);
    return loop;
}

}  // namespace

namespace {

// The command line's number checks, with messages that say what is wanted. (The library's own
// range check prints the largest double in full.)
CLI::Validator wholeNumberAbove0(const char* what, int64_t max = std::numeric_limits<int64_t>::max()) {
    return CLI::Validator(
        [what, max](std::string& text) -> std::string {
            int64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec == std::errc() && end == text.data() + text.size() && value > 0 && value <= max) return {};
            if (max < std::numeric_limits<int64_t>::max())
                return fmt::format("needs a whole number of {} from 1 to {}, not '{}'", what, max, text);
            return fmt::format("needs a whole number of {} above 0, not '{}'", what, text);
        },
        "N>0");
}

CLI::Validator numberAbove0(const char* what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            double value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value > 0) return {};
            return fmt::format("needs a number of {} above 0, not '{}'", what, text);
        },
        "S>0");
}

CLI::Validator seedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint32_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec == std::errc() && end == text.data() + text.size()) return {};
            return fmt::format("needs a whole number from 0 to {}, not '{}'", std::numeric_limits<uint32_t>::max(), text);
        },
        "SEED");
}

// A value that is one of the command's own options (`--data-dir --headless`) is a value
// forgotten, not a folder or file of that name.
CLI::Validator notAnOption(const CLI::App& app) {
    return CLI::Validator(
        [&app](std::string& text) -> std::string {
            if (text.size() < 2 || text[0] != '-') return {};
            if (!app.get_option_no_throw(text.substr(0, text.find('='))) ) return {};
            return fmt::format("needs a value, not the option '{}'", text);
        },
        "");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Duvuzev"};
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    uint32_t seed = 1;
    std::optional<std::string> settingsPath;
    std::optional<std::string> dataDir;
    bool log = false;
    bool noWindow = false;
    bool stats = false;
    std::optional<std::string> screenshot;
    std::optional<int> play;
    app.add_flag("--headless", headless, "run without a window on virtual time (fixed frame interval)");
    app.add_flag("--no-window", noWindow, "follow the wall clock without opening a window");
    app.add_flag("--stats", stats, "print the window's frame times at the end");
    app.add_option("--screenshot", screenshot, "write the window's last frame to this PNG file at the end")
        ->check(notAnOption(app));
    app.add_option("--frames", frames, "stop after this many frames")->check(wholeNumberAbove0("frames"));
    app.add_option("--seconds", seconds, "stop after this many seconds")->check(numberAbove0("seconds"));
    app.add_option("--seed", seed, "seed of the random source")->check(seedNumber());
    app.add_option("--settings", settingsPath, "settings file (TOML); default $DUVUZEV_SETTINGS")
        ->check(notAnOption(app));
    app.add_option("--data-dir", dataDir, "folder of the save files")->check(notAnOption(app));
    app.add_flag("--log", log, "show the game's developer log");
    app.add_option("--play", play,
                   "for testing and benchmarking: press play as soon as a match is prepared, play N matches "
                   "(default 1) to their result and the next preparation, then quit")
        ->expected(0, 1)
        ->default_str("1")
        ->check(wholeNumberAbove0("matches", std::numeric_limits<int>::max()));
    CLI11_PARSE(app, argc, argv);
    if ((stats || screenshot) && (headless || noWindow)) {
        std::cerr << "duvuzev: " << (stats ? "--stats" : "--screenshot") << " needs the window; it does nothing with "
                  << (headless ? "--headless" : "--no-window") << "\n";
        return 2;
    }

    engine::Settings settings;
    try {
        if (auto path = engine::settingsOverridePath(settingsPath)) settings.loadFile(*path);
        if (dataDir) settings.set("paths.data_dir", *dataDir);
    } catch (const engine::SettingsError& e) {
        std::cerr << "duvuzev: " << e.what() << "\n";
        return 2;
    }

    engine::Engine::Options options;
    options.seed = seed;
    // The stores outlive the engine: components write them from their quit and destroy hooks.
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::SaveFiles> saves;
    engine::Engine engine(options, std::move(settings));
    prefs = std::make_unique<engine::Preferences>(engine::defaultDataDir());
    saves = std::make_unique<engine::SaveFiles>(engine::defaultDataDir());
    engine::setCurrentPreferences(prefs.get());
    engine::setCurrentSaveFiles(saves.get());
    engine::Engine::installSignalHandlers();

    // The window comes first: the scenes fit their canvases to its size as they are built, and
    // the menu music must start on the audio device. Without one (no display) the game follows
    // the wall clock here, with its developer log and debug console, so the run shows something.
    std::unique_ptr<engine::WindowLoop> window;
    bool windowMissing = false;
    if (!headless && !noWindow) {
        std::string why;
        window = openWindow(engine, why);
        if (!window) {
            windowMissing = true;
            log = true;
            fmt::print("duvuzev: no window ({}): running here in real time with the developer log and the debug "
                       "console (type help); Ctrl+C quits and saves\n",
                       why);
            std::fflush(stdout);
        }
    }
    duvuzev::registerGame(engine, duvuzev::GameOptions{log});
    const duvuzev::MatchAutoPlayResult* played = play ? &duvuzev::installMatchAutoPlay(engine, *play) : nullptr;
    if (!engine.loadScene(duvuzev::entrySceneName())) return 1;

    // A headless --play run with no limit of its own lasts until its matches are done; the
    // bound only catches a run that hangs, and says so.
    const bool playBounded = headless && play && !frames && !seconds;
    if (headless) {
        if (!frames && !seconds) frames = play ? duvuzev::matchAutoPlayFrameLimit(*play) : 600;
        if (frames) engine.runFrames(*frames);
        else engine.runSeconds(*seconds);
    } else if (window) {
        window->run(frames, seconds);
    } else {
        engine.runRealtime(frames, seconds);
    }
    const bool cutAtBound = playBounded && !engine.quitRequested();
    // Normal exit takes the same orderly path as a quit signal.
    engine.quit();
    int status = 0;
    if (window) {
        if (screenshot && !window->capture().savePng(*screenshot)) {
            fmt::print("duvuzev: cannot write the screenshot {}\n", *screenshot);
            status = 1;
        }
        if (stats) {
            const auto s = window->stats();
            fmt::print("duvuzev: {} frames; frame work mean {:.2f} ms, 95th percentile {:.2f} ms, max {:.2f} ms "
                       "(step {:.2f} ms, draw and swap {:.2f} ms); last frame {} shapes, {} interface elements\n",
                       s.frames, s.meanMs, s.p95Ms, s.maxMs, s.stepMs, s.drawMs, s.shapes, s.elements);
        }
        window.reset();
    }
    fmt::print("duvuzev: stopped after {} frames ({:.2f} s of game time)\n", engine.time().frameCount, engine.time().time);
    if (windowMissing && (stats || screenshot)) {
        fmt::print("duvuzev: no window, so {} written\n", screenshot ? "no screenshot was" : "no frame times were");
        status = 1;
    }
    if (cutAtBound) {
        std::cerr << "duvuzev: --play " << *play << ": the run was cut at its limit of " << *frames << " frames, after "
                  << played->matchesPlayed << " of " << *play << " matches\n";
        return 3;
    }
    return status;
}
