#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/physics/CollisionWorld.h"
#include "platform/physics/PhysicsBackendHeap.h"

namespace engine {
namespace {

// Every size and alignment the backend may ask for gets a block of that alignment it can write
// whole; a small block freed is the next one of its size handed out (no trip to the heap), and
// every block goes back.
TEST(PhysicsBackendHeap, HandsOutAlignedBlocksAndReusesFreedOnes) {
    struct Case {
        size_t size;
        int alignment;
        bool small;  // kept in the lists by size
    };
    const Case cases[] = {{0, 16, true},     {1, 16, true},    {64, 16, true},     {1008, 16, true},
                          {1009, 16, false}, {5000, 16, false}, {64, 4, true},     {64, 32, false},
                          {200, 64, false},  {24, 128, false}};
    const size_t before = PhysicsBackendHeap::liveBlocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << ", alignment " << c.alignment);
        const auto aligned = [&](void* p) {
            return reinterpret_cast<uintptr_t>(p) % uintptr_t(c.alignment > 16 ? c.alignment : 16) == 0;
        };
        void* first = PhysicsBackendHeap::allocate(c.size, c.alignment);
        void* second = PhysicsBackendHeap::allocate(c.size, c.alignment);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first, second);
        EXPECT_TRUE(aligned(first));
        EXPECT_TRUE(aligned(second));
        std::memset(first, 0xab, c.size);
        std::memset(second, 0xcd, c.size);
        if (c.size > 0) {
            EXPECT_EQ(static_cast<unsigned char*>(first)[c.size - 1], 0xab);
        }
        EXPECT_EQ(PhysicsBackendHeap::liveBlocks(), before + 2);
        PhysicsBackendHeap::release(first);
        void* again = PhysicsBackendHeap::allocate(c.size, c.alignment);
        EXPECT_TRUE(aligned(again));
        if (c.small) {
            EXPECT_EQ(again, first);
        }
        PhysicsBackendHeap::release(again);
        PhysicsBackendHeap::release(second);
        EXPECT_EQ(PhysicsBackendHeap::liveBlocks(), before);
    }
    PhysicsBackendHeap::release(nullptr);  // as the standard heap, nothing to do
    EXPECT_EQ(PhysicsBackendHeap::liveBlocks(), before);
}

// From the first world on, the backend's objects live in this heap, and a world gone has given
// every block back.
TEST(PhysicsBackendHeap, AWorldsBackendObjectsComeFromItAndGoBack) {
    const size_t before = PhysicsBackendHeap::liveBlocks();
    {
        CollisionWorld world;
        ColliderDesc desc;
        desc.shape = ColliderShape::sphere(0.5f);
        ColliderPose pose;
        world.create(desc, pose);
        desc.shape = ColliderShape::box({1.f, 1.f, 1.f});
        world.create(desc, pose);
        EXPECT_GT(PhysicsBackendHeap::liveBlocks(), before);
    }
    EXPECT_EQ(PhysicsBackendHeap::liveBlocks(), before);
}

}  // namespace
}  // namespace engine
