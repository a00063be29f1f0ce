#include <gtest/gtest.h>

#include "support/EngineTest.h"

using namespace engine;

namespace {
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
class Transforms : public engine::testing::EngineTest {};
}  // namespace

TEST_F(Transforms, EulerConventionAndRoundTrip) {
    // Yaw 90 turns +z to +x; pitch 90 turns +z to -y (looking down).
    expectNear(fromEulerDegrees({0, 90, 0}) * kForward, {1, 0, 0});
    expectNear(fromEulerDegrees({90, 0, 0}) * kForward, {0, -1, 0});
    // z is applied first, then x, then y.
    Quat q = fromEulerDegrees({30, 40, 50});
    Quat manual = angleAxis(40, kUp) * angleAxis(30, kRight) * angleAxis(50, kForward);
    EXPECT_LT(angleBetween(q, manual), 0.01f);
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 350, 5}, {300, 45, 180}, {0, 270, 0}};
    for (const auto& e : cases) {
        Quat back = fromEulerDegrees(toEulerDegrees(fromEulerDegrees(e)));
        EXPECT_LT(angleBetween(back, fromEulerDegrees(e)), 0.05f);
    }
}

TEST_F(Transforms, LookRotationAndZeroVectors) {
    expectNear(lookRotation({1, 0, 0}) * kForward, {1, 0, 0});
    expectNear(lookRotation({0, 0, -3}) * kForward, {0, 0, -1});
    expectNear(lookRotation({0, -1, 0}) * kForward, {0, -1, 0});  // straight down still works
    EXPECT_EQ(lookRotation({0, 0, 0}), identityQuat());
    EXPECT_EQ(safeNormalize(Vec3(0.f)), Vec3(0.f));
}

TEST_F(Transforms, WorldPlacementThroughParents) {
    auto* p = engine().createObject("P");
    p->transform().setPosition({10, 0, 0});
    p->transform().setEulerAngles({0, 90, 0});
    p->transform().setLocalScale({2, 2, 2});
    auto* c = engine().createObject("C", p);
    c->transform().setLocalPosition({0, 0, 1});
    expectNear(c->transform().position(), {12, 0, 0});
    expectNear(c->transform().lossyScale(), {2, 2, 2});
    expectNear(c->transform().forward(), {1, 0, 0});

    // Re-parenting keeps or drops the world placement.
    auto* q = engine().createObject("Q");
    c->setParent(q, true);
    expectNear(c->transform().position(), {12, 0, 0});
    expectNear(c->transform().lossyScale(), {2, 2, 2});
    c->setParent(p, false);
    expectNear(c->transform().localPosition(), {12, 0, 0});
    c->transform().setPosition({0, 5, 0});
    expectNear(c->transform().position(), {0, 5, 0});
}
