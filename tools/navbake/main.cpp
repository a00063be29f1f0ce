// duvuzev_navbake: bakes the match's navigation mesh at build time, so the game loads it
// instead of building it at its first preparation.
//   duvuzev_navbake --out build/resources --stamp build/navbake.stamp [--settings FILE]
// The game is started headless as the executable starts it (in a fresh data folder of its own)
// until its first match is prepared; the mesh of that preparation is written under the output
// folder as Navigation/<key>.navmesh, the key being that of the geometry and settings it was
// built from. The game loads a baked mesh only for the same key, so a map that changes after
// the bake is built at run time as before. Older baked meshes in the folder are removed.
#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/nav/Navigation.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxFrames = 60 * 60;  // a minute of frames: a start-up takes well under one

bool prepared() {
    duvuzev::GamePlay* hub = duvuzev::GamePlay::Instance();
    return hub && hub->InitAsyncComplete && !hub->preparing();
}

// The prepared match's mesh with its key, or empty when no match was prepared.
std::pair<std::vector<uint8_t>, uint64_t> bake(const std::string& settingsFile, const fs::path& dataDir) {
    engine::Settings settings;
    if (!settingsFile.empty()) settings.loadFile(settingsFile);
    settings.set("paths.data_dir", dataDir.string());
    engine::Engine::Options options;
    options.consoleLog = false;
    engine::Engine engine(options, std::move(settings));
    engine::Preferences prefs(engine::defaultDataDir());
    engine::SaveFiles saves(engine::defaultDataDir());
    engine::setCurrentPreferences(&prefs);
    engine::setCurrentSaveFiles(&saves);
    duvuzev::registerGame(engine, duvuzev::GameOptions{});
    std::pair<std::vector<uint8_t>, uint64_t> out;
    if (engine.loadScene(duvuzev::entrySceneName())) {
        for (int f = 0; f < kMaxFrames && !prepared(); ++f) engine.step();
        const engine::Navigation& nav = engine::Navigation::of(engine);
        if (prepared() && nav.mesh().ready()) out = {nav.mesh().save(nav.meshKey()), nav.meshKey()};
    }
    engine.quit();
    engine::setCurrentPreferences(nullptr);
    engine::setCurrentSaveFiles(nullptr);
    return out;
}

void removeOtherMeshes(const fs::path& folder, const fs::path& keep) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".navmesh" && entry.path() != keep) fs::remove(entry.path(), ec);
}

bool writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes the match's navigation mesh"};
    std::string out, stamp, settingsFile;
    app.add_option("--out", out, "resource folder to write Navigation/<key>.navmesh under")->required();
    app.add_option("--stamp", stamp, "file touched when the bake is done")->required();
    app.add_option("--settings", settingsFile, "settings file the game runs with (master-data keys)");
    CLI11_PARSE(app, argc, argv);

    const fs::path dataDir = fs::temp_directory_path() / ("duvuzev-navbake-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir);
    std::pair<std::vector<uint8_t>, uint64_t> mesh;
    try {
        mesh = bake(settingsFile, dataDir);
    } catch (const std::exception& e) {
        std::cerr << "duvuzev_navbake: " << e.what() << "\n";
        fs::remove_all(dataDir, ec);
        return 1;
    }
    fs::remove_all(dataDir, ec);

    const fs::path folder = fs::path(out) / "Navigation";
    fs::create_directories(folder);
    if (mesh.first.empty()) {
        // Not fatal: the game then builds its mesh at its first preparation, as it always can.
        std::cerr << "duvuzev_navbake: no match was prepared, so no mesh is baked (the game builds it at run time)\n";
        removeOtherMeshes(folder, {});
    } else {
        const fs::path path = fs::path(out) / engine::Navigation::bakedMeshPath(mesh.second);
        if (!writeFile(path, mesh.first)) {
            std::cerr << "duvuzev_navbake: cannot write " << path << "\n";
            return 1;
        }
        removeOtherMeshes(folder, path);
        std::cout << "duvuzev_navbake: " << engine::Navigation::bakedMeshPath(mesh.second) << ", " << mesh.first.size()
                  << " bytes\n";
    }
    std::ofstream(stamp, std::ios::trunc) << "baked\n";
    return 0;
}
