#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/core/BlockHeap.h"

namespace engine {
namespace {

// Every size and alignment a caller may ask for gets a block of that alignment it can write
// whole; a small block freed is the next one of its size handed out (no trip to the heap), and
// every block goes back.
TEST(BlockHeap, HandsOutAlignedBlocksAndReusesFreedOnes) {
    struct Case {
        size_t size;
        int alignment;
        bool small;  // kept in the lists by size
    };
    const Case cases[] = {{0, 16, true},     {1, 16, true},    {64, 16, true},     {1008, 16, true},
                          {1009, 16, false}, {5000, 16, false}, {64, 4, true},     {64, 32, false},
                          {200, 64, false},  {24, 128, false}};
    const size_t before = BlockHeap::liveBlocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << ", alignment " << c.alignment);
        const auto aligned = [&](void* p) {
            return reinterpret_cast<uintptr_t>(p) % uintptr_t(c.alignment > 16 ? c.alignment : 16) == 0;
        };
        void* first = BlockHeap::allocate(c.size, c.alignment);
        void* second = BlockHeap::allocate(c.size, c.alignment);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first, second);
        EXPECT_TRUE(aligned(first));
        EXPECT_TRUE(aligned(second));
        std::memset(first, 0xab, c.size);
        std::memset(second, 0xcd, c.size);
        if (c.size > 0) {
            EXPECT_EQ(static_cast<unsigned char*>(first)[c.size - 1], 0xab);
        }
        EXPECT_EQ(BlockHeap::liveBlocks(), before + 2);
        BlockHeap::release(first);
        void* again = BlockHeap::allocate(c.size, c.alignment);
        EXPECT_TRUE(aligned(again));
        if (c.small) {
            EXPECT_EQ(again, first);
        }
        BlockHeap::release(again);
        BlockHeap::release(second);
        EXPECT_EQ(BlockHeap::liveBlocks(), before);
    }
    BlockHeap::release(nullptr);  // as the standard heap, nothing to do
    EXPECT_EQ(BlockHeap::liveBlocks(), before);
}

}  // namespace
}  // namespace engine
