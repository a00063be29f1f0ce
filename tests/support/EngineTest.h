#pragma once
// Test fixture: a fresh engine per test (statics reset), seeded random, captured logs, a fake
// clock (2026-06-15 12:00 UTC, offset 0), and preferences and save files in a temporary data
// folder removed after the test. Time is virtual: every step() is one frame of 1/60 s.
//
//   class MyTest : public engine::testing::EngineTest {};
//   TEST_F(MyTest, X) { auto* o = engine().createObject("A"); step(); ... }

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/storage/Clock.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Recreates the engine (e.g. with other settings); the old one is torn down first.
    void restart(Engine::Options options = defaultOptions(), Settings settings = Settings());
    static Engine::Options defaultOptions();
    // Tears the engine down now (hooks run). Fixtures whose members are written by hooks call
    // this from their own destructor, before those members go.
    void shutdown();

    Engine& engine() { return *engine_; }
    CapturingSink& logs() { return *logs_; }
    FakeClock& fakeClock() { return *clock_; }
    Preferences& prefs() { return *prefs_; }
    SaveFiles& saves() { return *saves_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Drops the in-memory stores and reads them again from the data folder (a new launch).
    void reopenStorage();

    void step(int frames = 1);
    // Headless frames until `seconds` of real (unscaled) time have passed.
    void advance(double seconds);
    // Steps until cond() holds; false when it did not within maxFrames.
    bool runUntil(const std::function<bool()>& cond, int maxFrames = 600);

    bool logged(LogChannel channel, std::string_view fragment) const { return logs_->contains(channel, fragment); }
    size_t faultCount() const { return logs_->count(LogChannel::Fault); }

private:
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<CapturingSink> logs_;
    std::filesystem::path dataDir_;
    std::unique_ptr<FakeClock> clock_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<SaveFiles> saves_;
};

}  // namespace engine::testing
