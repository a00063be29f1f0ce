/*
 * Builds and tears down the surroundings of each test: a temporary data folder, a fake clock, the
 * stores and the engine. The clock and stores are owned here but also registered as process-wide
 * current ones, so the order of set-up and teardown matters.
 */
#include "support/EngineTest.h"

#include <cstdlib>
#include <system_error>

namespace engine::testing {

Engine::Options EngineTest::defaultOptions() {
    Engine::Options o;
    o.seed = 12345;
    o.consoleLog = false;
    return o;
}

EngineTest::EngineTest() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "duvuzev-test-XXXXXX").string();
    // mkdtemp writes the final name into the buffer; if it fails, dataDir_ stays empty and the
    // destructor removes nothing.
    if (char* made = ::mkdtemp(tmpl.data())) dataDir_ = made;
    clock_ = std::make_unique<FakeClock>(*DateTime::fromCivil(2026, 6, 15, 12, 0, 0, DateTimeKind::Utc));
    setCurrentClock(clock_.get());
    reopenStorage();
    restart();
}

EngineTest::~EngineTest() {
    // The engine goes while the clock and stores are still registered, and those are unregistered
    // before they are freed.
    engine_.reset();
    Statics::resetAll();
    setCurrentSaveFiles(nullptr);
    setCurrentPreferences(nullptr);
    setCurrentClock(nullptr);
    saves_.reset();
    prefs_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::reopenStorage() {
    setCurrentSaveFiles(nullptr);
    setCurrentPreferences(nullptr);
    saves_ = std::make_unique<SaveFiles>(dataDir_);
    prefs_ = std::make_unique<Preferences>(dataDir_);
    setCurrentSaveFiles(saves_.get());
    setCurrentPreferences(prefs_.get());
}

void EngineTest::restart(Engine::Options options, Settings settings) {
    // Without this reset, the assignment below would construct the new engine while the old one
    // still lived.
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
