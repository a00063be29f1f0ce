// A frame of the loop, once warm, allocates nothing (every heap allocation of this program is counted).
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Event.h"
#include "support/CountingAllocator.h"
#include "support/EngineTest.h"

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
        return testing::allocationsDuring([&] { step(frames); });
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
