/*
 * Checks when waiting code continues: tasks, sequences and timers, all driven by frames that the
 * test runs with step() or advance(). The bodies append to a list or raise a counter, and the test
 * compares the result after a known number of frames or seconds. Tasks run up to their first wait
 * when called, sequences when they are started on an object, and both then resume at fixed points
 * within a frame. Further tests cover faults, cancellation, clean-up when the engine or an object
 * goes away, and replay from a random seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Task.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class Frames : public engine::testing::EngineTest {
protected:
    std::vector<std::string> order;
};

// The coroutine keeps the reference across its waits, so the vector must outlive it.
Task<> endThenNext(std::vector<std::string>& out) {
    out.push_back("task.first");
    co_await endOfFrame();
    out.push_back("task.endOfFrame");
    co_await nextFrame();
    out.push_back("task.nextFrame");
}

Sequence seqBody(std::vector<std::string>& out) {
    out.push_back("seq.first");
    co_await seq::endOfFrame();
    out.push_back("seq.endOfFrame");
    co_await seq::nextFrame();
    out.push_back("seq.nextFrame");
}

struct Updater : Component {
    // Set by the test after addComponent and before the first step, since both hooks use it
    // unchecked.
    std::vector<std::string>* out = nullptr;
    void onUpdate() override { out->push_back("update"); }
    void onLateUpdate() override { out->push_back("late"); }
};
}  // namespace

TEST_F(Frames, TaskAndSequenceOrderWithinFrames) {
    auto* o = engine().createObject("O");
    o->addComponent<Updater>().out = &order;
    step();  // start hooks run
    order.clear();
    Task<> t = endThenNext(order);
    engine().sequences().start(*o, "S", seqBody(order));
    order.push_back("|");
    step();
    order.push_back("|");
    step();
    // First segments run before any step. In the first frame both end-of-frame waits resume after
    // late. In the second, the next-frame waits resume between update and late. At each point the
    // task, which began waiting first, comes before the sequence.
    std::vector<std::string> expected = {"task.first", "seq.first", "|", "update", "late", "task.endOfFrame",
                                         "seq.endOfFrame", "|", "update", "task.nextFrame", "seq.nextFrame", "late"};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(t.succeeded());
}

// An end-of-frame wait made while the end of the frame runs belongs to the next frame's end.
TEST_F(Frames, AwaitingTheEndOfTheFrameTwiceTakesTwoFrames) {
    auto* o = engine().createObject("O");
    std::vector<int64_t> taskFrames, seqFrames;
    // A coroutine lambda finds its captures through the lambda object, so the object is kept in a
    // named local that outlives the suspended task.
    auto task = [&]() -> Task<> {
        co_await endOfFrame();
        taskFrames.push_back(engine().time().frameCount);
        co_await endOfFrame();
        taskFrames.push_back(engine().time().frameCount);
    };
    auto sequence = [&]() -> Sequence {
        co_await seq::endOfFrame();
        seqFrames.push_back(engine().time().frameCount);
        co_await seq::endOfFrame();
        seqFrames.push_back(engine().time().frameCount);
    };
    step();
    Task<> t = task();
    engine().sequences().start(*o, "S", sequence());
    step(3);
    // One frame has already run, so the first wait ends in frame 2. The second begins while that
    // frame's end is being worked off; if it joined the same round, both entries would read 2.
    EXPECT_EQ(taskFrames, (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(seqFrames, (std::vector<int64_t>{2, 3}));
    EXPECT_TRUE(t.succeeded());
}

TEST_F(Frames, UnawaitedFaultIsLoggedAndLoopGoesOn) {
    auto failing = []() -> Task<> {
        co_await nextFrame();
        throw std::runtime_error("disk full");
    };
    // Nobody will look at the result any more, so the label is what identifies the task in the
    // log.
    failing().forget("Loader sequence");
    // The task throws in the first of these frames; the others show that the loop survives, and
    // the count below that the fault is logged once.
    step(3);
    EXPECT_TRUE(logged(LogChannel::Fault, "unawaited task 'Loader sequence': disk full"));
    EXPECT_EQ(faultCount(), 1u);
}

TEST_F(Frames, FaultPropagatesToAwaiter) {
    auto inner = []() -> Task<int> {
        co_await nextFrame();
        throw std::runtime_error("bad row");
        co_return 1;
    };
    std::string caught;
    auto outer = [&]() -> Task<int> {
        try {
            co_return co_await inner();
        } catch (const std::exception& e) {
            caught = e.what();
            // Throwing again makes the outer task faulted as well, so t.result() rethrows the same
            // error.
            throw;
        }
    };
    Task<int> t = outer();
    step(2);
    EXPECT_EQ(caught, "bad row");
    EXPECT_TRUE(t.faulted());
    EXPECT_THROW(t.result(), std::runtime_error);
    EXPECT_EQ(faultCount(), 0u);  // observed: not reported
}

TEST_F(Frames, CancellationEndsTaskWithoutFault) {
    CancellationSource cts;
    int reached = 0;
    auto waiting = [&]() -> Task<> {
        // Five frames are far short of ten seconds, so the wait can end only through the cancel.
        // It then ends the whole task, and the line after it doesn't run.
        co_await delay(10.0, TimeKind::Game, cts.token());
        ++reached;
    };
    Task<> t = waiting();
    step(5);
    cts.cancel();
    step();
    EXPECT_TRUE(t.cancelled());
    EXPECT_EQ(reached, 0);
    // Lets go of the cancelled task: an unobserved cancellation must not be reported as a fault.
    t = Task<>();
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(Frames, DelaysFollowGameOrRealTime) {
    engine().setTimeScale(0.5);
    int game = 0, real = 0;
    auto g = [&]() -> Task<> { co_await delay(1.0, TimeKind::Game); ++game; };
    auto r = [&]() -> Task<> { co_await delay(1.0, TimeKind::Real); ++real; };
    Task<> a = g(), b = r();
    // At half speed 1.05 real seconds are 0.525 game seconds, so just the real delay is over.
    // After one more second the game clock stands at 1.025.
    advance(1.05);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    advance(1.0);
    EXPECT_EQ(game, 1);
}

TEST_F(Frames, EngineShutdownUnwindsSuspendedTasks) {
    bool unwound = false;
    // Lives inside the suspended coroutine. Its destructor runs only if the engine destroys the
    // waiting task instead of leaking it.
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    auto forever = [&]() -> Task<> {
        Guard g{&unwound};
        while (true) co_await nextFrame();
    };
    forever().forget("forever");
    step(2);
    restart();
    EXPECT_TRUE(unwound);
}

TEST_F(Frames, TiedTimerEndsWhenAncestorHidden) {
    auto* parent = engine().createObject("P");
    auto* child = engine().createObject("C", parent);
    int tied = 0, plain = 0;
    engine().timers().interval(0.1, [&](int64_t) { ++tied; }, child);
    engine().timers().interval(0.1, [&](int64_t) { ++plain; });
    advance(0.35);
    // Ticks fall at 0.1, 0.2 and 0.3 seconds. After 0.85 seconds in all, the plain timer has
    // eight.
    EXPECT_EQ(tied, 3);
    // It is the parent that is hidden, not the object the timer is tied to. The timer must end at
    // that moment; a check made at the next tick would find the child visible again and go on.
    parent->setActive(false);
    parent->setActive(true);  // re-shown before the next tick: the tied timer stays ended
    advance(0.5);
    EXPECT_EQ(tied, 3);
    EXPECT_EQ(plain, 8);
}

TEST_F(Frames, TimerKindsTable) {
    struct Case {
        const char* name;
        std::function<Subscription(Timers&, int&)> subscribe;
        double seconds;
        int expected;
    };
    const Case cases[] = {
        {"one-shot fires once", [](Timers& t, int& n) { return t.after(0.5, [&n] { ++n; }); }, 2.0, 1},
        {"one-shot not before its time", [](Timers& t, int& n) { return t.after(0.5, [&n] { ++n; }); }, 0.45, 0},
        {"interval first tick after one period", [](Timers& t, int& n) { return t.interval(1.0, [&n](int64_t) { ++n; }); }, 0.95, 0},
        {"interval keeps its phase", [](Timers& t, int& n) { return t.interval(0.25, [&n](int64_t) { ++n; }); }, 1.01, 4},
        {"next frame fires once", [](Timers& t, int& n) { return t.nextFrame([&n] { ++n; }); }, 0.5, 1},
        {"every frame from the next", [](Timers& t, int& n) { return t.everyFrame([&n](int64_t) { ++n; }); }, 10.0 / 60.0, 10},
    };
    for (const auto& c : cases) {
        restart();
        int n = 0;
        // The returned handle is dropped, yet the timers run: letting go of a Subscription does
        // not stop its timer. The callbacks refer to this iteration's n, and restart() removes
        // them before the next one steps.
        c.subscribe(engine().timers(), n);
        advance(c.seconds);
        EXPECT_EQ(n, c.expected) << c.name;
    }
}

TEST_F(Frames, DisposedTimerAndThrowingCallback) {
    int n = 0;
    Subscription s = engine().timers().interval(0.1, [&](int64_t) { ++n; });
    engine().timers().interval(0.1, [&](int64_t) { throw std::runtime_error("tick failed"); });
    // Two ticks, at 0.1 and 0.2 seconds. The other timer ends at its first exception, so its fault
    // is logged once and not at every tick.
    advance(0.25);
    s.dispose();
    advance(0.5);
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(s.active());
    EXPECT_EQ(logs().count(LogChannel::Fault, "tick failed"), 1u);  // the thrower ended
}

// A finished timer's cell serves a later timer; the old handle is not the new timer's.
TEST_F(Frames, AnEndedTimersHandleNeverReachesALaterTimer) {
    int first = 0, second = 0;
    Subscription old = engine().timers().after(0.05, [&] { ++first; });
    advance(0.1);
    ASSERT_EQ(first, 1);
    Subscription later = engine().timers().interval(0.1, [&](int64_t) { ++second; });
    // The old timer has already fired, so this must do nothing, even if the later timer now uses
    // its storage.
    old.dispose();
    EXPECT_FALSE(old.active());
    EXPECT_TRUE(later.active());
    advance(0.25);
    EXPECT_EQ(second, 2);
}

TEST_F(Frames, SequencesStopByNameAndWithTheirObject) {
    // Captures nothing and takes the counter as a parameter, which the coroutine keeps itself. The
    // loop has no exit, so just a stop or its object can end it.
    auto counter = [](int& n) -> Sequence {
        while (true) {
            ++n;
            co_await seq::seconds(0.1);
        }
    };
    auto* o = engine().createObject("O");
    int a = 0, b = 0;
    engine().sequences().start(*o, "A", counter(a));
    engine().sequences().start(*o, "B", counter(b));
    EXPECT_EQ(a, 1);  // first segment inside start
    advance(0.31);
    engine().sequences().stop(*o, "A");
    int aAtStop = a;
    advance(0.3);
    EXPECT_EQ(a, aAtStop);
    EXPECT_GT(b, aAtStop);
    // Hiding the object ends its sequences for good; showing it again does not resume them.
    o->setActive(false);
    int bAtHide = b;
    o->setActive(true);
    advance(0.3);
    EXPECT_EQ(b, bAtHide);
    EXPECT_FALSE(engine().sequences().isRunning(*o, "B"));
    // Starting on an inactive object does nothing.
    o->setActive(false);
    int c = 0;
    EXPECT_FALSE(engine().sequences().start(*o, "C", counter(c)));
    // Calling a sequence function runs none of its body; that begins inside start(), which refused
    // here. So the counter stays at 0.
    EXPECT_EQ(c, 0);
}

TEST_F(Frames, SeededRandomReplays) {
    auto draw = [](Random& r) {
        std::vector<float> v;
        // Mixes real and whole numbers from one generator, so the replay also covers calls that
        // alternate between the two.
        for (int i = 0; i < 50; ++i) v.push_back(r.range(-1.f, 1.f) + static_cast<float>(r.range(0, 10)));
        return v;
    };
    Random a(7), b(7), c(8);
    EXPECT_EQ(draw(a), draw(b));
    EXPECT_NE(draw(a), draw(c));
    Random r(3);
    for (int i = 0; i < 10000; ++i) {
        int k = r.range(2, 5);
        // The upper end is excluded for whole numbers, while value() may reach 1. An empty range,
        // such as 5 to 5, gives its lower end.
        ASSERT_TRUE(k >= 2 && k < 5);
        float v = r.value();
        ASSERT_TRUE(v >= 0.f && v <= 1.f);
        // The small margin allows for float rounding on the rim of the circle.
        ASSERT_LE(glm::length(r.insideUnitCircle()), 1.0001f);
    }
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST_F(Frames, HeadlessRunWithASeedReplaysExactly) {
    struct Wanderer : Component {
        std::vector<float>* trace = nullptr;
        void onFixedUpdate() override {
            // All wanderers and the timer draw from the engine's one generator, so a change in the
            // order of hooks or timers changes the trace as much as another seed does.
            Vec2 d = engine().random().insideUnitCircle();
            transform().translate(Vec3(d.x, 0.f, d.y) * static_cast<float>(engine().time().deltaTime));
        }
        void onUpdate() override { trace->push_back(transform().position().x + transform().position().z); }
    };
    auto run = [this](uint32_t seed) {
        auto options = defaultOptions();
        options.seed = seed;
        restart(options);
        std::vector<float> trace;
        for (int i = 0; i < 5; ++i) engine().createObject("W")->addComponent<Wanderer>().trace = &trace;
        engine().timers().interval(0.5, [&](int64_t) { trace.push_back(engine().random().range(0.f, 1.f)); });
        step(300);
        // The components and the timer refer to the local trace, so the engine must end before
        // this function returns.
        shutdown();
        return trace;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    // Compared bit for bit, without tolerance: two runs with one seed must do the same arithmetic
    // in the same order.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Each run ends with a shutdown; this leaves the fixture with a running engine again.
    restart();
}
