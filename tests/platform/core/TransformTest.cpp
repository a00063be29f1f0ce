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

// World values are kept between reads: every change that moves an object (its own, an ancestor's,
// a new parent, the parent freed) must be seen by the next read of it and of everything below it.
TEST_F(Transforms, KeptWorldValuesFollowEveryChangeAboveThem) {
    auto* a = engine().createObject("A");
    auto* b = engine().createObject("B", a);
    auto* c = engine().createObject("C", b);
    b->transform().setLocalPosition({0, 0, 1});
    c->transform().setLocalPosition({0, 0, 1});
    // Read everything once so that every value is kept.
    expectNear(c->transform().position(), {0, 0, 2});
    expectNear(c->transform().forward(), {0, 0, 1});
    expectNear(c->transform().lossyScale(), {1, 1, 1});

    a->transform().setPosition({5, 0, 0});
    expectNear(c->transform().position(), {5, 0, 2});
    a->transform().setEulerAngles({0, 90, 0});
    expectNear(c->transform().position(), {7, 0, 0});
    expectNear(c->transform().forward(), {1, 0, 0});
    a->transform().setLocalScale({2, 2, 2});
    expectNear(c->transform().position(), {9, 0, 0});
    expectNear(c->transform().lossyScale(), {2, 2, 2});
    // A change in the middle moves what is below, not what is above.
    b->transform().setLocalPosition({0, 0, 0});
    expectNear(c->transform().position(), {7, 0, 0});
    expectNear(a->transform().position(), {5, 0, 0});
    EXPECT_FLOAT_EQ(c->transform().localToWorldMatrix()[3][0], 7.f);

    // A new parent, kept or not kept in place.
    auto* d = engine().createObject("D");
    d->transform().setPosition({0, 10, 0});
    expectNear(d->transform().position(), {0, 10, 0});
    b->setParent(d, false);
    expectNear(c->transform().position(), {0, 10, 1});
    expectNear(c->transform().lossyScale(), {1, 1, 1});

    // The parent freed: what it held stands on its own.
    auto* e = engine().createObject("E");
    e->transform().setPosition({0, 0, 3});
    auto* f = engine().createObject("F", e);
    f->transform().setLocalPosition({1, 0, 0});
    expectNear(f->transform().position(), {1, 0, 3});
    f->setParent(nullptr, true);
    engine().destroyImmediate(e);
    expectNear(f->transform().position(), {1, 0, 3});
}

TEST_F(Transforms, YawAloneIsTheYawOfTheFullReading) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 350, 5}, {300, 45, 180}, {0, 270, 0}, {90, 30, 10}, {-90, 200, 0}};
    for (const auto& e : cases) {
        const Quat q = fromEulerDegrees(e);
        EXPECT_EQ(yawDegrees(q), toEulerDegrees(q).y) << e.x << " " << e.y << " " << e.z;
        const Quat yaw = fromYawDegrees(e.y);
        const Quat full = fromEulerDegrees({0.f, e.y, 0.f});
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(yaw[i], full[i]) << e.y;
    }
}
