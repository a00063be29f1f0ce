// Counts every heap allocation of this test program, so a frame can be shown to allocate none.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Event.h"
#include "support/EngineTest.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<size_t> g_allocations{0};

void* counted(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

struct Ticking : Component {
    int updates = 0;
    void onUpdate() override { ++updates; }
};

Task<> waitLong(int& resumed) {
    co_await delay(1000.0);
    ++resumed;
}

class IdleFrameTest : public testing::EngineTest {
protected:
    // Allocations made by `frames` more frames.
    size_t allocationsOver(int frames) {
        g_allocations = 0;
        g_counting = true;
        step(frames);
        g_counting = false;
        return g_allocations.load();
    }
};

// Frame hooks of every phase, a task waiting on a delay, live timers and an updating component:
// once the loop's buffers have grown, a frame allocates nothing.
TEST_F(IdleFrameTest, AnIdleFrameAllocatesNothing) {
    int hookRuns = 0;
    for (FramePhase phase : {FramePhase::FrameStart, FramePhase::Physics, FramePhase::Tweens, FramePhase::LateUpdate})
        engine().addFrameHook(phase, [&hookRuns] { ++hookRuns; });
    int resumed = 0;
    waitLong(resumed).forget("idle test");
    int ticks = 0;
    Subscription everyFrame = engine().timers().everyFrame([&ticks](int64_t) { ++ticks; });
    Subscription interval = engine().timers().interval(500.0, [&ticks](int64_t) { ++ticks; });
    auto& ticking = engine().createObject("Ticking")->addComponent<Ticking>();
    step(3);  // the first frames start the component and grow the loop's lists

    EXPECT_EQ(allocationsOver(60), 0u);
    EXPECT_GT(hookRuns, 4 * 60);
    EXPECT_EQ(ticks, 63);  // every frame (subscribed before the first); the interval is not due
    EXPECT_EQ(ticking.updates, 63);
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(everyFrame.active());
    EXPECT_TRUE(interval.active());
}

// A busy frame: a one-shot timer started, an object shown and hidden (its components snapshot
// for the hooks) and an event invoked whose listener holds more than fits in place. Once the
// kept buffers have grown, this allocates nothing either.
struct Toggled : Component {
    int enables = 0;
    void onEnable() override { ++enables; }
};

TEST_F(IdleFrameTest, StartingTimersTogglingObjectsAndInvokingEventsAllocateNothingOnceWarm) {
    GameObject* parent = engine().createObject("Parent");
    GameObject* child = engine().createObject("Child", parent);
    auto& toggled = child->addComponent<Toggled>();
    parent->addComponent<Toggled>();
    Event<int> event;
    const std::array<double, 8> big{};  // a capture too big to live inside the function
    int heard = 0, fired = 0;
    event.add([&heard, big](int v) { heard += v + static_cast<int>(big[0]); });
    engine().addFrameHook(FramePhase::LateUpdate, [&] {
        engine().timers().after(0.0, [&fired] { ++fired; });
        parent->setActive(false);
        parent->setActive(true);
        event.invoke(1);
    });
    step(5);

    EXPECT_EQ(allocationsOver(60), 0u);
    EXPECT_EQ(heard, 65);
    EXPECT_EQ(fired, 64);  // each fires in the frame after its start
    EXPECT_EQ(toggled.enables, 66);
}

}  // namespace
}  // namespace engine
