#include <gtest/gtest.h>

#include "platform/core/BlockHeap.h"
#include "platform/physics/CollisionWorld.h"

namespace engine {
namespace {

// From the first world on, the backend's objects live in the block heap, and a world gone has
// given every block back.
TEST(PhysicsBackendHeap, AWorldsBackendObjectsComeFromTheBlockHeapAndGoBack) {
    const size_t before = BlockHeap::liveBlocks();
    {
        CollisionWorld world;
        ColliderDesc desc;
        desc.shape = ColliderShape::sphere(0.5f);
        ColliderPose pose;
        world.create(desc, pose);
        desc.shape = ColliderShape::box({1.f, 1.f, 1.f});
        world.create(desc, pose);
        EXPECT_GT(BlockHeap::liveBlocks(), before);
    }
    EXPECT_EQ(BlockHeap::liveBlocks(), before);
}

}  // namespace
}  // namespace engine
