#include <gtest/gtest.h>

#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "platform/nav/Navigation.h"
#include "support/EngineTest.h"

namespace duvuzev {
namespace {

class NavigationBakeTest : public engine::testing::EngineTest {
protected:
    ~NavigationBakeTest() override { shutdown(); }
};

// The build bakes the match's mesh (tools/navbake) from the game as it starts here; the first
// preparation must find it for its geometry and load it, not build it. A failure means the bake
// no longer matches what the game collects (or was not made), and every start-up pays the build.
TEST_F(NavigationBakeTest, TheFirstPreparationLoadsTheMeshTheBuildBaked) {
    registerGame(engine(), GameOptions{});
    ASSERT_TRUE(engine().loadScene(entrySceneName()));
    ASSERT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }));
    const engine::Navigation& nav = engine::Navigation::of(engine());
    ASSERT_TRUE(nav.mesh().ready());
    EXPECT_EQ(nav.meshOrigin(), engine::NavMeshOrigin::Baked) << engine::Navigation::bakedMeshPath(nav.meshKey());
    EXPECT_GT(nav.mesh().info().polygons, 0);
}

}  // namespace
}  // namespace duvuzev
