/*
 * Registers late-update hooks that remove, add and throw while their phase is running, then steps
 * two frames and compares the order in which they ran.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace engine {
namespace {

class FrameHooksTest : public testing::EngineTest {};

// Order inside a phase; removing and adding while the phase runs; a throwing hook.
TEST_F(FrameHooksTest, OrderAndChangesWhileThePhaseRuns) {
    std::vector<std::string> ran;
    ListenerId late = 0, second = 0;
    engine().addFrameHook(FramePhase::LateUpdate, [&] { ran.push_back("order 5"); }, 5);
    late = engine().addFrameHook(FramePhase::LateUpdate, [&] {
        ran.push_back("order 0, removes itself and the next one");
        // The hook reads its own id by reference, since the id is assigned only after addFrameHook
        // returns. Removal counts at once, so the second hook is skipped in this frame, while the
        // added one waits for the next and then runs first with order -1.
        engine().removeFrameHook(late);
        engine().removeFrameHook(second);
        engine().addFrameHook(FramePhase::LateUpdate, [&] { ran.push_back("added while running"); }, -1);
    });
    second = engine().addFrameHook(FramePhase::LateUpdate, [&] { ran.push_back("order 0, second"); });
    engine().addFrameHook(FramePhase::LateUpdate, [&] {
        ran.push_back("throws");
        throw std::runtime_error("hook broke");
    }, 1);

    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"order 0, removes itself and the next one", "throws", "order 5"}));
    EXPECT_TRUE(logged(LogChannel::Fault, "frame hook: hook broke"));
    ran.clear();
    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"added while running", "throws", "order 5"}));
}

}  // namespace
}  // namespace engine
