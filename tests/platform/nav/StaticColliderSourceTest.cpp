#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/PathRequester.h"
#include "platform/nav/StaticColliderSource.h"
#include "platform/physics/Collider.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class StaticColliderSourceTest : public testing::EngineTest {
protected:
    GameObject* box(const char* name, const Vec3& center, const Vec3& half, int layer = layers::StaticObjects) {
        auto* o = engine().createObject(name, map);
        o->transform().setPosition(center);
        o->setLayer(layer);
        o->addComponent<Collider>(ColliderShape::box(half));
        return o;
    }
    std::vector<PathResult> pathFromWestToEast() {
        std::vector<PathResult> out;
        auto* bot = engine().createObject("Bot");
        bot->addComponent<PathRequester>().startPath({-10, 0, 0}, {10, 0, 0},
                                                    [&out](const PathResult& r) { out.push_back(r); });
        step();
        engine().destroy(bot);
        return out;
    }
    GameObject* map = nullptr;
};

}  // namespace

TEST_F(StaticColliderSourceTest, RescanSeesTheMapCollidersAndOnlyThem) {
    map = engine().createObject("BG_1");
    box("Floor", {0, -0.5f, 0}, {20, 0.5f, 20});
    GameObject* wall = box("Wall", {0, 1.5f, 0}, {0.5f, 1.5f, 15});
    // Neither a trigger nor a dynamic object blocks the way.
    box("Crate", {0, 1.f, 17.5f}, {0.5f, 1.f, 2.5f}, layers::DynamicObjects);
    box("Zone", {0, 1.f, -17.5f}, {0.5f, 1.f, 2.5f})->getComponent<Collider>()->setTrigger(true);

    useStaticCollidersForNavigation(engine());
    ASSERT_EQ(Navigation::of(engine()).rescan(), NavBuildStatus::Ok);
    auto around = pathFromWestToEast();
    ASSERT_EQ(around.size(), 1u);
    ASSERT_TRUE(around[0].found());
    EXPECT_GE(around[0].points.size(), 3u);  // bent around the wall's end

    wall->setActive(false);  // the map changed
    ASSERT_EQ(Navigation::of(engine()).rescan(), NavBuildStatus::Ok);
    auto straight = pathFromWestToEast();
    ASSERT_EQ(straight.size(), 1u);
    ASSERT_TRUE(straight[0].found());
    EXPECT_EQ(straight[0].points.size(), 2u);
}

// The map is replaced by destroying the old copy (at the frame's end) and loading a new one;
// a rescan in that same frame must not route around the old map's walls.
TEST_F(StaticColliderSourceTest, ARescanInTheFrameOfAMapChangeSeesOnlyTheNewMap) {
    map = engine().createObject("BG_1");
    box("Floor", {0, -0.5f, 0}, {20, 0.5f, 20});
    box("Wall", {0, 1.5f, 0}, {0.5f, 1.5f, 15});
    useStaticCollidersForNavigation(engine());
    ASSERT_EQ(Navigation::of(engine()).rescan(), NavBuildStatus::Ok);

    engine().destroy(map);
    map = engine().createObject("BG_1");
    box("Floor", {0, -0.5f, 0}, {20, 0.5f, 20});
    ASSERT_EQ(Navigation::of(engine()).rescan(), NavBuildStatus::Ok);
    auto straight = pathFromWestToEast();
    ASSERT_EQ(straight.size(), 1u);
    ASSERT_TRUE(straight[0].found());
    EXPECT_EQ(straight[0].points.size(), 2u);

    // An unreachable target on the new map answers, as failed.
    engine().destroy(map);
    step();
    map = engine().createObject("BG_1");
    box("Floor", {-5, -0.5f, 0}, {5, 0.5f, 5});
    ASSERT_EQ(Navigation::of(engine()).rescan(), NavBuildStatus::Ok);
    auto failed = pathFromWestToEast();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_FALSE(failed[0].found());
    EXPECT_TRUE(failed[0].points.empty());
}

}  // namespace engine
