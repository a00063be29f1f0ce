// Counts the heap allocations of this test program, so that a running match can be shown to
// allocate nothing once its first seconds have passed: the fight's effects, timers, searches
// and colliders all come from what the preparation and the first seconds made.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "support/CountingAllocator.h"

namespace duvuzev {
namespace {

class MatchAllocationTest : public testing::MatchTest {
protected:
    void SetUp() override { loadMatch(); }
};

// A match of the shipped size (the user standing, the bots fighting, picking up and dying, the
// zone shrinking from the start and its fire burning) allocates nothing in its sixth to
// twelfth seconds.
TEST_F(MatchAllocationTest, ARunningMatchAllocatesNothingAfterItsFirstSeconds) {
    engine().random().setSeed(7);
    prepare();
    ASSERT_TRUE(hub()->gameStartManager->GameStart());
    step();
    hub()->battleRoyaleZone->ForceNextStep();
    step(5 * 60);
    auto hits = [&] {
        float lost = 0.f;
        for (engine::GameObject* b : bots()->children())
            if (const Player* p = b->getComponent<Player>())
                lost += p->status->FinalHP() - p->status->Status_Type_Current_HP;
        return lost;
    };
    const float lostBefore = hits();

    const size_t allocations = engine::testing::allocationsDuring([&] { step(7 * 60); });

    ASSERT_FALSE(hub()->gameClearManager->isClear) << "the match ended while it was counted";
    EXPECT_GT(hits(), lostBefore) << "nobody was hurt: the fight was not counted";
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(faultCount(), 0u);
}

}  // namespace
}  // namespace duvuzev
