// Cost of one frame with many live objects, timers and suspended tasks.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Task.h"

namespace {

engine::Engine::Options quiet() {
    engine::Engine::Options o;
    o.consoleLog = false;
    return o;
}

struct Spinner : engine::Component {
    float angle = 0;
    void onUpdate() override { angle += 1.f; }
};

void BM_FrameWith10kUpdatingObjects(benchmark::State& state) {
    engine::Engine e(quiet());
    for (int i = 0; i < 10000; ++i) e.createObject("O")->addComponent<Spinner>();
    // One untimed step first, so that work done only on the first frame after 10000 objects are
    // created stays out of the measured steps.
    e.step();
    for (auto _ : state) e.step();
}
BENCHMARK(BM_FrameWith10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10kTimers(benchmark::State& state) {
    engine::Engine e(quiet());
    int fired = 0;
    for (int i = 0; i < 10000; ++i) e.timers().interval(1000.0, [&](int64_t) { ++fired; });
    e.step();
    for (auto _ : state) e.step();
    // Keeps the count observable, so the compiler cannot drop the increments.
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_FrameWith10kTimers)->Unit(benchmark::kMicrosecond);

// The loop has no exit, so a task lives until its coroutine frame is destroyed from outside. The
// counter is a reference kept in that frame: it must stay valid as long as the task can still be
// resumed.
engine::Task<> awaitEndOfFrameForever(int& counter) {
    while (true) {
        co_await engine::endOfFrame();
        ++counter;
    }
}

void BM_FrameWith10kTasksAwaitingEndOfFrame(benchmark::State& state) {
    engine::Engine e(quiet());
    int counter = 0;
    for (int i = 0; i < 10000; ++i) awaitEndOfFrameForever(counter).forget("bench");
    for (auto _ : state) e.step();
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWith10kTasksAwaitingEndOfFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
