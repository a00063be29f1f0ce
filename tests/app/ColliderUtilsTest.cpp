/*
 * Exercises the physics helpers of GameUtils, overlap checks, ahead checks and random placement,
 * against box colliders in a bare engine. The fixture puts the collider on a child and the marker
 * component on its parent, so a hit counts only when the search climbs the hierarchy. Seeded
 * random sources make each run repeatable.
 */
#include <gtest/gtest.h>

#include "app/GameUtils.h"
#include "app/StaticSet.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineTest.h"

namespace duvuzev {
namespace {

struct Wall : engine::Component {};
struct Other : engine::Component {};

class ColliderUtilsTest : public engine::testing::EngineTest {
protected:
    // half holds half extents: {1, 1, 1} at the origin spans -1 to 1 on each axis.
    engine::GameObject* box(engine::Vec3 at, engine::Vec3 half, bool wall) {
        auto* parent = engine().createObject(wall ? "WallRoot" : "Plain");
        if (wall) parent->addComponent<Wall>();
        else parent->addComponent<Other>();
        parent->transform().setPosition(at);
        auto* child = engine().createObject("Shape", parent);
        child->addComponent<engine::Collider>(engine::ColliderShape::box(half));
        return child;
    }
};

TEST_F(ColliderUtilsTest, HitCheckLooksAtTheObjectAndItsAncestors) {
    box({0, 0, 0}, {1, 1, 1}, true);
    box({10, 0, 0}, {1, 1, 1}, false);
    EXPECT_TRUE(GameUtils::SphereOverlapedOther<Wall>({0.5f, 0, 0}, 0.2f));
    // This sphere does touch a box, but the box's parent carries Other, so the type filter alone
    // makes it false.
    EXPECT_FALSE(GameUtils::SphereOverlapedOther<Wall>({10, 0, 0}, 0.2f));
    EXPECT_TRUE(GameUtils::SphereOverlapedOther<Other>({10, 0, 0}, 0.2f));
    EXPECT_FALSE(GameUtils::ComponentHitCheck<Wall>(std::vector<engine::Collider*>{}));
    // From x = -5 the near face at x = -1 is 4 units away: length 10 reaches it, length 3 falls
    // short.
    EXPECT_TRUE(GameUtils::AheadOther<Wall>({-5, 0, 0}, {1, 0, 0}, 10));
    EXPECT_FALSE(GameUtils::AheadOther<Wall>({-5, 0, 0}, {1, 0, 0}, 3));
    EXPECT_FALSE(GameUtils::AheadOther<Wall>({-5, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(ColliderUtilsTest, ExceptCollisionAvoidsWalls) {
    box({0, 0, 5}, {20, 1, 5}, true);  // covers the half z > 0 of the disc
    engine::Random r(5);
    for (int i = 0; i < 20; ++i) {
        engine::Vec3 p = GameUtils::RandomPositionInCircleExceptCollision<Wall>({0, 0, 0}, 10, 0.5f, r);
        EXPECT_LT(p.z, -0.4f);
    }
}

TEST_F(ColliderUtilsTest, FullyCoveredAreaGivesTheThirtySecondDraw) {
    StaticSet::IsLog = true;
    box({0, 0, 0}, {50, 5, 50}, true);
    // The same seed in both sources lets copy replay the draws the helper makes from r.
    engine::Random r(11), copy(11);
    engine::Vec3 p = GameUtils::RandomPositionInCircleExceptCollision<Wall>({0, 0, 0}, 10, 1, r);
    engine::Vec3 expected{};
    // The wall reaches far past the disc, so each attempt collides; a match with the 32nd replayed
    // point also shows that an attempt consumes exactly one circle draw.
    for (int i = 0; i < 32; ++i) expected = GameUtils::RandomPositionInCircle({0, 0, 0}, 10, copy);
    EXPECT_EQ(p, expected);
    EXPECT_TRUE(logged(engine::LogChannel::Debug, "RandomPositionInCircleExceptCollision / 루프 넘음"));
}

TEST_F(ColliderUtilsTest, RandomPointInBoxStaysInTheBounds) {
    auto* shape = box({3, 1, -2}, {1, 2, 0.5f}, false);
    auto* c = shape->getComponent<engine::Collider>();
    engine::Random r(2);
    for (int i = 0; i < 100; ++i) {
        engine::Vec3 p = GameUtils::RandomPointInBox(*c, r);
        EXPECT_GE(p.x, 2.f - 1e-4f);
        EXPECT_LE(p.x, 4.f + 1e-4f);
        EXPECT_GE(p.y, -1.f - 1e-4f);
        EXPECT_LE(p.y, 3.f + 1e-4f);
        EXPECT_GE(p.z, -2.5f - 1e-4f);
        EXPECT_LE(p.z, -1.5f + 1e-4f);
    }
}

}  // namespace
}  // namespace duvuzev
