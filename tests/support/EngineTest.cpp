#include "support/EngineTest.h"

namespace engine::testing {

Engine::Options EngineTest::defaultOptions() {
    Engine::Options o;
    o.seed = 12345;
    o.consoleLog = false;
    return o;
}

EngineTest::EngineTest() { restart(); }

EngineTest::~EngineTest() {
    engine_.reset();
    Statics::resetAll();
}

void EngineTest::restart(Engine::Options options, Settings settings) {
    engine_.reset();
    Statics::resetAll();
    logs_ = std::make_shared<CapturingSink>();
    engine_ = std::make_unique<Engine>(options, std::move(settings));
    engine_->log().addSink(logs_);
}

void EngineTest::shutdown() {
    engine_.reset();
    Statics::resetAll();
}

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->step();
}

void EngineTest::advance(double seconds) { engine_->runSeconds(seconds); }

bool EngineTest::runUntil(const std::function<bool()>& cond, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        engine_->step();
    }
    return cond();
}

}  // namespace engine::testing
