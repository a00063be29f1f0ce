// Counts the heap allocations of this test program (the standard ones and the physics
// backend's own), so that a pooled collider's round trip and an overlap check can be shown
// to allocate nothing once warm: both happen many times a frame in a match.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/CountingAllocator.h"
#include "support/EngineTest.h"

namespace {
void* backendAlloc(size_t size) {
    engine::testing::noteAllocation();
    return std::malloc(size);
}

// The backend's default allocations go through its own hook, set before any of its objects is
// made: were the world to stop routing the backend through its heap (whose slabs come from
// `operator new`, counted above), the backend's own allocations would still be counted here.
const bool g_backendCounted = [] {
    btAlignedAllocSetCustom(backendAlloc, std::free);
    return true;
}();
}  // namespace

namespace engine {
namespace {

struct Gem : Component {};

class PooledColliderAllocationTest : public testing::EngineTest {
protected:
    size_t allocationsOver(int frames) {
        return testing::allocationsDuring([&] { step(frames); });
    }
};

// A scaled effect growing and the overlap check that finds a clear place, every frame: after
// the first frames neither allocates; nor does a pick-up's round trip (its object, its shape and
// the placement tree's nodes are all kept).
TEST_F(PooledColliderAllocationTest, PooledCollidersAndOverlapChecksAllocateNothingOnceWarm) {
    ASSERT_TRUE(g_backendCounted);
    GameObject* gem = engine().createObject("Gem");
    gem->addComponent<Collider>(ColliderShape::sphere(0.5f), true);
    gem->addComponent<Gem>();
    GameObject* box = engine().createObject("Crate");
    box->transform().setPosition({2.f, 0.f, 0.f});
    box->addComponent<Collider>(ColliderShape::box({0.5f, 0.5f, 0.5f}));
    GameObject* fx = engine().createObject("Effect");
    fx->transform().setPosition({-2.f, 0.f, 0.f});
    fx->addComponent<Collider>(ColliderShape::capsule(0.3f, 1.f), true);

    int frames = 0, seen = 0;
    bool toggle = false;
    engine().addFrameHook(FramePhase::LateUpdate, [&] {
        ++frames;
        if (toggle) {
            gem->setActive(false);
            gem->setActive(true);
        }
        fx->transform().setLocalScale(Vec3(1.f + 0.01f * float(frames)));
        const bool nearGem = PhysicsWorld::of(engine()).anyOverlap(
            {0.f, 0.f, 0.f}, 1.f, [](Collider& c) { return c.gameObject().getComponent<Gem>() != nullptr; });
        seen += nearGem;
    });
    step(5);

    EXPECT_EQ(allocationsOver(60), 0u);
    EXPECT_EQ(seen, 65);

    // The pick-up's round trip keeps its collider's object and shape, and the tree's nodes come
    // back from the backend's heap.
    toggle = true;
    step(5);
    EXPECT_EQ(allocationsOver(60), 0u);
    EXPECT_EQ(seen, 130);
}

}  // namespace
}  // namespace engine
