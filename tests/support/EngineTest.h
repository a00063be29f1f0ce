#pragma once
// Test fixture: a fresh engine per test (statics reset), seeded random, captured logs and
// helpers to drive frames. Time is virtual: every step() is one frame of 1/60 s.
//
//   class MyTest : public engine::testing::EngineTest {};
//   TEST_F(MyTest, X) { auto* o = engine().createObject("A"); step(); ... }

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Engine.h"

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
};

}  // namespace engine::testing
