/*
 * Builds the engine, runs its frames and takes it down. Whichever loop the caller uses, a frame is
 * one call of step(double), which sets the clock before any phase runs; runFixedStep swaps the
 * delta for the length of a physics step. Engines nest: each remembers the one that was current
 * before it and puts it back when destroyed.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
Engine* g_current = nullptr;
}  // namespace

// ---------------------------------------------------------------- construction

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options, Settings settings)
    : options_(options),
      settings_(std::move(settings)),
      objects_(*this, log_, sequences_),
      loader_(*this, objects_, scenes_, resources_, log_),
      events_(objects_) {
    if (options_.consoleLog) log_.addSink(std::make_shared<ConsoleSink>());
    random_.setSeed(options_.seed);
    screen_.width = static_cast<int>(settings_.getInt("screen.width"));
    screen_.height = static_cast<int>(settings_.getInt("screen.height"));
    screen_.safeArea = {0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
    screen_.platformKind = settings_.getString("platform.kind");
    screen_.platformName = settings_.getString("platform.name");
    screen_.locale = settings_.getString("platform.locale");
    install();
}

void Engine::install() {
    previous_ = g_current;
    g_current = this;
    setCurrentLog(&log_);
    setCurrentSettings(&settings_);
    setCurrentRandom(&random_);
    resources_.setSearchFolders(Resources::defaultSearchFolders());
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Tasks first: their unwinding may still read objects.
    scheduler_.shutdown();
    sequences_.clear();
    timers_.clear();
    objects_.destroyAll();
    // Hooks that ran during destroyAll may have set new timers, so the timers are cleared again.
    timers_.clear();
    hooks_.clear();
    services_.clear();
    Statics::resetAll();
    // Left until now so that destroy hooks and services can still call Engine::current(). The log,
    // settings and random pointers lead into this engine's members and would dangle if they
    // stayed.
    g_current = previous_;
    setCurrentLog(previous_ ? &previous_->log_ : nullptr);
    setCurrentSettings(previous_ ? &previous_->settings_ : nullptr);
    setCurrentRandom(previous_ ? &previous_->random_ : nullptr);
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- frame loop

void Engine::runFixedStep() {
    time_.inFixedStep = true;
    // Code inside the step reads the fixed step as deltaTime; the frame's own value returns
    // afterwards for onUpdate. fixedTime grows after the hooks, so the first step sees 0.
    double savedDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    objects_.runUpdatePhase(UpdateHook::Fixed);
    hooks_.run(FramePhase::Physics, log_);
    time_.fixedTime += time_.fixedDeltaTime;
    time_.deltaTime = savedDelta;
    time_.inFixedStep = false;
}

void Engine::step() { step(options_.frameInterval); }

void Engine::step(double realDelta) {
    events_.checkSignals();
    if (realDelta < 0) realDelta = 0;
    // realtimeSinceStartup takes the whole delta, but unscaled and game time take the capped one,
    // so a long stall moves them apart.
    double unscaled = std::min(realDelta, time_.maximumDeltaTime);
    time_.frameCount += 1;
    time_.realtimeSinceStartup += realDelta;
    time_.unscaledDeltaTime = unscaled;
    time_.unscaledTime += unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.time += time_.deltaTime;
    timers_.beginFrame(time_.frameCount, time_.time, time_.realtimeSinceStartup);
    sequences_.beginFrame(time_.frameCount, time_.time);

    hooks_.run(FramePhase::FrameStart, log_);
    objects_.runStartPhase();

    fixedAccumulator_ += time_.deltaTime;
    // With 1/60 s frames and 0.02 s steps, the first frame runs no step (0.0167) and the second
    // runs one and keeps 0.0133: five steps in six frames. The 1e-9 lets a sum that rounding left
    // just short still count as a step.
    for (int i = 0; i < limits::kFixedStepsPerFrame && fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime; ++i) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        runFixedStep();
    }
    // More than a whole step left over means the loop stopped at its cap; a smaller remainder
    // carries over to the next frame.
    if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;  // dropped steps of a stalled frame

    objects_.runStartPhase();
    objects_.runUpdatePhase(UpdateHook::Update);
    scheduler_.runTaskPhase(schedulerClock());
    timers_.runPhase();
    sequences_.runSequencePhase(time_.frameCount, time_.time);
    hooks_.run(FramePhase::Tweens, log_);
    objects_.runUpdatePhase(UpdateHook::Late);
    hooks_.run(FramePhase::LateUpdate, log_);
    scheduler_.runEndOfFramePhase(schedulerClock());
    sequences_.runEndOfFramePhase(time_.frameCount);
    objects_.runDestroyPhase();
    if (pendingSingleScene_) replaceScenes();
    input_.endFrame();
}

void Engine::replaceScenes() {
    // Taken and reset before any hook runs, so a scene requested by a destroy hook or during the
    // load stays pending for the next frame.
    std::string name = std::move(*pendingSingleScene_);
    pendingSingleScene_.reset();
    // A destroy hook may make a new root (a pool re-creating its holder): those go too, within
    // the destroy passes' bound.
    for (int pass = 0; pass < limits::kDestroyPasses && !objects_.roots().empty(); ++pass) {
        std::vector<GameObject*> roots = objects_.roots();
        for (GameObject* root : roots) objects_.destroy(root);
        objects_.runDestroyPhase();
    }
    loader_.forgetLoadedScenes();
    loader_.loadScene(name);
}

void Engine::runFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !quitRequested(); ++i) step();
}

void Engine::runSeconds(double seconds) {
    // The 1e-9 absorbs rounding: one second of 1/60 s frames ends after 60 frames, not 61.
    double end = time_.realtimeSinceStartup + seconds - 1e-9;
    while (time_.realtimeSinceStartup < end && !quitRequested()) step();
}

void Engine::runRealtime(std::optional<int64_t> maxFrames, std::optional<double> maxSeconds) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto start = last;
    int64_t frames = 0;
    while (!quitRequested()) {
        if (maxFrames && frames >= *maxFrames) break;
        if (maxSeconds && std::chrono::duration<double>(clock::now() - start).count() >= *maxSeconds) break;
        int fps = time_.targetFrameRate > 0 ? time_.targetFrameRate : 60;
        // Measured from the start of the last frame, so the work counts as part of the interval:
        // at 60 fps, 5 ms of work leaves about 11.7 ms of sleep. After an overrun the target is
        // already past and the next frame starts at once.
        auto target = last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(target);
        auto now = clock::now();
        step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
    }
}

}  // namespace engine
