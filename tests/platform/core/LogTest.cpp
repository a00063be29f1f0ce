#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace engine {
namespace {

class LogTest : public testing::EngineTest {};

// The developer log is one switch for every writer; the engine's own lines and faults are not
// switched; the switch is off again for the next engine.
TEST_F(LogTest, DeveloperLinesFollowTheOneSwitch) {
    log().developer("hidden");
    log().developerError("hidden error");
    log().error("engine error");
    log().fault("here", "broken");
    Log::developerLogOn = true;
    log().developer("shown");
    log().developerError("shown error");
    EXPECT_EQ(logs().lines(LogChannel::Debug), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(logs().lines(LogChannel::Error), (std::vector<std::string>{"engine error", "shown error"}));
    EXPECT_EQ(logs().lines(LogChannel::Fault), (std::vector<std::string>{"here: broken"}));

    restart();
    EXPECT_FALSE(Log::developerLogOn);
    log().developer("hidden again");
    EXPECT_TRUE(logs().records().empty());
}

}  // namespace
}  // namespace engine
