#pragma once
// An engine with the app's scenes registered and its own data folder, preferences, save files
// and a fake clock, so every test starts from a fresh install.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/AppScenes.h"
#include "platform/storage/Clock.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"
#include "support/EngineTest.h"

namespace duvuzev::testing {

class AppTest : public engine::testing::EngineTest {
protected:
    AppTest() : dir_(makeDir()) {
        install();
        registerAppScenes(engine());
    }
    ~AppTest() override {
        shutdown();
        uninstall();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The next launch: a new engine and new storage services over the same folder.
    void relaunch() {
        shutdown();
        uninstall();
        restart();
        install();
        registerAppScenes(engine());
    }

    const std::filesystem::path& dataDir() const { return dir_; }
    engine::Preferences& prefs() { return *prefs_; }
    engine::SaveFiles& files() { return *files_; }
    engine::FakeClock clock{*engine::DateTime::fromCivil(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc), 9 * 60};

private:
    static std::filesystem::path makeDir() {
        static std::atomic<int> n{0};
        auto d = std::filesystem::temp_directory_path() /
                 ("duvuzev-app-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(d);
        return d;
    }
    void install() {
        prefs_ = std::make_unique<engine::Preferences>(dir_);
        files_ = std::make_unique<engine::SaveFiles>(dir_);
        engine::setCurrentPreferences(prefs_.get());
        engine::setCurrentSaveFiles(files_.get());
        engine::setCurrentClock(&clock);
    }
    void uninstall() {
        engine::setCurrentPreferences(nullptr);
        engine::setCurrentSaveFiles(nullptr);
        engine::setCurrentClock(nullptr);
        files_.reset();
        prefs_.reset();
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::SaveFiles> files_;
};

}  // namespace duvuzev::testing
