#pragma once
// An engine with the app's scenes registered, over the engine fixture's data folder,
// preferences, save files and fake clock (set here to 2024-05-01 12:00 UTC, local offset +9 h),
// so every test starts from a fresh install.

#include <filesystem>

#include "app/AppScenes.h"
#include "platform/storage/Clock.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"
#include "support/EngineTest.h"

namespace duvuzev::testing {

class AppTest : public engine::testing::EngineTest {
protected:
    AppTest() : clock(fakeClock()) {
        clock.set(*engine::DateTime::fromCivil(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        clock.setOffset(9 * 60);
        registerAppScenes(engine());
    }
    ~AppTest() override { shutdown(); }

    // The next launch: a new engine and new storage services over the same folder.
    void relaunch() {
        shutdown();
        reopenStorage();
        restart();
        registerAppScenes(engine());
    }

    engine::SaveFiles& files() { return saves(); }
    engine::FakeClock& clock;
};

}  // namespace duvuzev::testing
