#include <gtest/gtest.h>

#include "app/BuildManager.h"
#include "app/Core.h"
#include "app/GameCanvas.h"
#include "app/StartLoader.h"
#include "game/GameSetup.h"
#include "match/flow/GamePlay.h"
#include "support/EngineTest.h"

namespace duvuzev {
namespace {

class RestartKeyTest : public engine::testing::EngineTest {
protected:
    ~RestartKeyTest() override { shutdown(); }

    void start(bool log) {
        registerGame(engine(), GameOptions{log});
        ASSERT_TRUE(engine().loadScene(entrySceneName()));
        ASSERT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }));
        step(5);
    }
    void pressF1() {
        engine().input().press(engine::Key::F1);
        step();
        engine().input().release(engine::Key::F1);
    }
    // No game server runs here: the start-up's cross-promotion request may fail, which the
    // request queue reports; nothing else may.
    size_t otherFaults() {
        return faultCount() - logs().count(engine::LogChannel::Fault, "NetworkManager / Response_Error");
    }
};

// F1 in a developer build replaces every scene by the entry scene, and the whole start-up runs
// again: a new core, a new loader counting to 10, a new match prepared behind the menu.
TEST_F(RestartKeyTest, F1RunsTheStartUpAgain) {
    start(true);
    Core* oldCore = Core::Instance();
    GamePlay* oldMatch = GamePlay::Instance();
    ASSERT_TRUE(oldCore && oldMatch);
    size_t objectsBefore = engine().objectCount();

    pressF1();
    EXPECT_NE(GameCanvas::Instance(), nullptr);  // the entry scene alone, in the place of all
    ASSERT_TRUE(runUntil([] { return GamePlay::Instance() && GamePlay::Instance()->InitAsyncComplete; }));
    step(5);
    EXPECT_NE(Core::Instance(), nullptr);
    EXPECT_NE(Core::Instance(), oldCore);
    EXPECT_NE(GamePlay::Instance(), oldMatch);
    ASSERT_NE(StartLoader::Instance(), nullptr);
    EXPECT_FLOAT_EQ(StartLoader::Instance()->currentProcessNum, 10.f);
    EXPECT_EQ(engine().findIncludingInactive("Core"), &Core::Instance()->gameObject());
    // The old scenes left nothing behind: the count settles where the first start-up left it.
    EXPECT_LE(engine().objectCount(), objectsBefore + objectsBefore / 10);
    EXPECT_EQ(otherFaults(), 0u);
}

TEST_F(RestartKeyTest, OnlyADeveloperBuildHasTheKey) {
    start(false);
    EXPECT_EQ(engine().findIncludingInactive(BuildManager::kObjectName), nullptr);
    Core* core = Core::Instance();
    pressF1();
    step(5);
    EXPECT_EQ(Core::Instance(), core);
    EXPECT_EQ(otherFaults(), 0u);
}

}  // namespace
}  // namespace duvuzev
