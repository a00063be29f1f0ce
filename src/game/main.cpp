// duvuzev: runs the game from its entry scene, headless or following the wall clock.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fmt/format.h>
#include <iostream>
#include <optional>

#include "game/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/storage/Clock.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"

int main(int argc, char** argv) {
    CLI::App app{"Duvuzev"};
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    uint32_t seed = 1;
    std::optional<std::string> settingsPath;
    std::optional<std::string> dataDir;
    bool log = false;
    app.add_flag("--headless", headless, "run without a window on virtual time (fixed frame interval)");
    app.add_option("--frames", frames, "stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", seconds, "stop after this many seconds")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the random source");
    app.add_option("--settings", settingsPath, "settings file (TOML); default $DUVUZEV_SETTINGS");
    app.add_option("--data-dir", dataDir, "folder of the save files");
    app.add_flag("--log", log, "show the game's developer log");
    CLI11_PARSE(app, argc, argv);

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

    duvuzev::registerGame(engine, duvuzev::GameOptions{log});
    if (!engine.loadScene(duvuzev::entrySceneName())) return 1;

    if (headless) {
        if (!frames && !seconds) frames = 600;
        if (frames) engine.runFrames(*frames);
        else engine.runSeconds(*seconds);
    } else {
        engine.runRealtime(frames, seconds);
    }
    // Normal exit takes the same orderly path as a quit signal.
    engine.quit();
    fmt::print("duvuzev: stopped after {} frames ({:.2f} s of game time)\n", engine.time().frameCount, engine.time().time);
    return 0;
}
