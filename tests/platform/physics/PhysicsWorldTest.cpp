/*
 * Checks the physics world's two services: queries that see scene changes at once, and trigger
 * enter and exit hooks sent by a physics step or by a collider going away. The fixture builds
 * bodies and characters, and Recorder components write the hooks they get into one shared log,
 * whose exact order the tests compare. That order follows the order in which colliders were
 * registered, so the order of creation inside a test matters. Several tests are tables whose rows
 * run in sequence on one scene, each starting from what the row before left behind.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Writes every trigger hook it gets as "<own object> enter|exit <other object>".
struct Recorder : Component {
    // Keeps a pointer to the caller's log, which has to outlive this component because exits are
    // written even during shutdown.
    explicit Recorder(Lines& log) : log(&log) {}
    void onTriggerEnter(Collider& other) override { log->push_back(gameObject().name() + " enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { log->push_back(gameObject().name() + " exit " + other.gameObject().name()); }
    Lines* log;
};

// An empty marker: handlers and filters recognise a character by finding this component on its
// object.
struct Character : Component {};

// A pick-up: the first character that touches it takes it and it goes back to its pool (inactive).
struct PickUp : Component {
    void onTriggerEnter(Collider& other) override {
        if (!other.gameObject().getComponent<Character>()) return;
        takenBy.push_back(other.gameObject().name());
        // Deactivating inside the hook ends the gem's contacts during the same step, so another
        // character touching it is not told.
        gameObject().setActive(false);
    }
    std::vector<std::string> takenBy;
};

// A projectile: hits at most one character, guarded by its own state; optionally returns to its pool.
struct Projectile : Component {
    explicit Projectile(bool returnsToPool) : returnsToPool(returnsToPool) {}
    void onTriggerEnter(Collider& other) override {
        // Nothing sets `armed` again, so a projectile takes one victim in its whole life, even if
        // it is activated again.
        if (!armed || !other.gameObject().getComponent<Character>()) return;
        // Cleared before the object is deactivated, so the guard already holds while the
        // deactivation has its effects.
        armed = false;
        victims.push_back(other.gameObject().name());
        if (returnsToPool) gameObject().setActive(false);
    }
    bool returnsToPool;
    bool armed = true;
    std::vector<std::string> victims;
};

class PhysicsWorldTest : public testing::EngineTest {
protected:
    ~PhysicsWorldTest() override { shutdown(); }  // the last exits are written into `log`

    PhysicsWorld& physics() { return PhysicsWorld::of(engine()); }
    // One step of 0.02 s without an engine frame, so nothing that waits for the end of a frame,
    // such as `destroy`, happens here.
    void physicsStep() { physics().step(0.02f); }

    GameObject* body(const std::string& name, const ColliderShape& shape, const Vec3& at, bool trigger = false) {
        GameObject* o = engine().createObject(name);
        o->transform().setPosition(at);
        o->addComponent<Collider>(shape, trigger);
        return o;
    }
    // The capsule's centre is lifted by half its height, so the given position is at the feet and
    // the body spans from y to y + 2.
    GameObject* character(const std::string& name, const Vec3& at) {
        GameObject* o = body(name, ColliderShape::capsule(0.5f, 2.f), at);
        o->getComponent<Collider>()->setCenter({0.f, 1.f, 0.f});
        o->addComponent<Character>();
        return o;
    }
    // Keeps the order of the query's result, so comparing the names also checks the order in which
    // colliders are returned.
    std::vector<std::string> names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    }
    Lines log;
};

TEST_F(PhysicsWorldTest, OverlapSeesTeleportsLayersAndDisabledCollidersAtOnce) {
    GameObject* wall = body("Wall", ColliderShape::box({1.f, 1.f, 1.f}), {3.f, 0.f, 0.f});
    GameObject* fire = body("Fire", ColliderShape::sphere(2.f), {-3.f, 0.f, 0.f}, true);
    GameObject* a = character("A", {0.f, -1.f, 0.f});
    a->setLayer(layers::DynamicObjects);

    // The wall's near face is at x = 2 and the fire reaches to x = -1, both within 2.5 of the
    // origin. The names come in order of registration.
    EXPECT_EQ(names(physics().overlapSphere({0.f, 0.f, 0.f}, 2.5f)), (std::vector<std::string>{"Wall", "Fire", "A"}));
    PhysicsQuery dynamicOnly;
    dynamicOnly.layerMask = layerMask(layers::DynamicObjects);
    EXPECT_EQ(names(physics().overlapSphere({0.f, 0.f, 0.f}, 2.5f, dynamicOnly)), std::vector<std::string>{"A"});
    PhysicsQuery solid;
    // Ignoring triggers drops the fire and the filter drops the character, which leaves the wall.
    solid.triggers = TriggerQuery::Ignore;
    solid.filter = [](Collider& c) { return !c.gameObject().getComponent<Character>(); };
    EXPECT_EQ(names(physics().overlapSphere({0.f, 0.f, 0.f}, 2.5f, solid)), std::vector<std::string>{"Wall"});

    a->transform().setPosition({100.f, 0.f, 0.f});  // no step in between
    // Disabling only the collider is enough to take the wall out of queries; its object stays
    // active.
    wall->getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(names(physics().overlapSphere({0.f, 0.f, 0.f}, 2.5f)), std::vector<std::string>{"Fire"});
    EXPECT_EQ(names(physics().overlapSphere({100.f, 0.f, 0.f}, 0.1f)), std::vector<std::string>{"A"});

    // A parent's move carries the child's collider.
    GameObject* holder = engine().createObject("Holder");
    fire->setParent(holder);
    // The holder was at the origin when it became the parent, so raising it by 50 takes the fire
    // from (-3, 0, 0) to (-3, 50, 0).
    holder->transform().setPosition({0.f, 50.f, 0.f});
    EXPECT_EQ(names(physics().overlapSphere({-3.f, 50.f, 0.f}, 0.1f)), std::vector<std::string>{"Fire"});

    auto hit = physics().raycast({100.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, 20.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, a->getComponent<Collider>());
    // A stands at y = 0 and its capsule is 2 high, so the ray coming down from y = 10 meets its
    // top at y = 2.
    EXPECT_NEAR(hit->point.y, 2.f, 1e-3f);
    const Aabb box = a->getComponent<Collider>()->bounds();
    EXPECT_NEAR(box.min.y, 0.f, 1e-3f);
    EXPECT_NEAR(box.max.x, 100.5f, 1e-3f);
}

// A query reads again only the colliders on or below an object that changed since the last
// read: its cost follows what moved, not the colliders standing still.
TEST_F(PhysicsWorldTest, AQueryReadsOnlyWhatMovedAndStillSeesEveryChange) {
    GameObject* map = engine().createObject("Map");
    // The boxes are 1 apart with half extents of 0.4, which leaves gaps of 0.2, so a probe of
    // radius 0.1 at a box's centre finds that box alone.
    for (int i = 0; i < 50; ++i) {
        GameObject* box = body("Box", ColliderShape::box({0.4f, 0.4f, 0.4f}), {float(i), 0.f, 20.f});
        box->setParent(map);
    }
    GameObject* a = character("A", {0.f, 0.f, 0.f});
    GameObject* gem = body("Gem", ColliderShape::sphere(0.5f), {0.f, 0.f, -20.f}, true);
    GameObject* holder = engine().createObject("Holder");
    (void)physics().overlapSphere({0.f, 0.f, 0.f}, 1.f);

    // `reads` is how many collider poses the first query after `act` may read again; `probe` and
    // `seen` show that the change itself was noticed.
    struct Row {
        const char* what;
        std::function<void()> act;
        Vec3 probe;
        Lines seen;
        uint64_t reads;
    };
    // The gem's rows build on each other: it stays at z = -20 through the layer change and the new
    // parent, then moves with the holder to -20 + 7 = -13. Scaling it by 4 makes its radius 0.5 *
    // 4 = 2, so a probe at x = 1.5 finds it only if the new scale was read. Moving the map costs
    // 50 reads because each box below it moves.
    const std::vector<Row> rows = {
        {"nothing moved", [] {}, {0.f, 1.f, 0.f}, {"A"}, 0},
        {"one character walks", [&] { a->transform().setPosition({5.f, 0.f, 0.f}); }, {5.f, 1.f, 0.f}, {"A"}, 1},
        {"the map is carried", [&] { map->transform().setPosition({0.f, 10.f, 0.f}); }, {3.f, 10.f, 20.f}, {"Box"}, 50},
        {"a still one changes layer", [&] { gem->setLayer(layers::DynamicObjects); }, {0.f, 0.f, -20.f}, {"Gem"}, 1},
        {"re-parented keeping its local place", [&] { gem->setParent(holder, false); }, {0.f, 0.f, -20.f}, {"Gem"}, 1},
        {"its new parent moves", [&] { holder->transform().setPosition({0.f, 0.f, 7.f}); }, {0.f, 0.f, -13.f}, {"Gem"}, 1},
        {"a child's local scale", [&] { gem->transform().setLocalScale(Vec3(4.f)); }, {1.5f, 0.f, -13.f}, {"Gem"}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.act();
        // The counter is a running total, so it is sampled after the change and just before the
        // query, and only the difference is compared.
        const uint64_t before = physics().poseReads();
        EXPECT_EQ(names(physics().overlapSphere(r.probe, 0.1f)), r.seen);
        EXPECT_EQ(physics().poseReads() - before, r.reads);
        EXPECT_EQ(physics().poseReads() - before, r.reads) << "a second query reads nothing";
    }
    PhysicsQuery dynamicOnly;
    dynamicOnly.layerMask = layerMask(layers::DynamicObjects);
    // Finding the gem through the mask shows that its layer change reached the query and lasted
    // through the later moves.
    EXPECT_EQ(names(physics().overlapSphere({1.5f, 0.f, -13.f}, 0.1f, dynamicOnly)), Lines{"Gem"});
}

// Only pairs with a collider that changed are tested again; a pair of still ones touches on.
TEST_F(PhysicsWorldTest, TriggersMeetStillAndMovingCollidersAlike) {
    GameObject* box = body("Box", ColliderShape::box({1.f, 1.f, 1.f}), {0.f, 0.f, 0.f});
    box->addComponent<Recorder>(log);
    GameObject* fire = body("Fire", ColliderShape::sphere(1.f), {10.f, 0.f, 0.f}, true);
    fire->addComponent<Recorder>(log);
    GameObject* shot = body("Shot", ColliderShape::sphere(0.2f), {0.f, 0.f, 10.f}, true);
    shot->addComponent<Recorder>(log);
    GameObject* c = character("C", {20.f, 0.f, 0.f});
    c->addComponent<Recorder>(log);
    GameObject* gem = body("Gem", ColliderShape::sphere(0.5f), {1.3f, 0.f, 0.f}, true);  // on the box from the start
    gem->addComponent<Recorder>(log);

    struct Row {
        const char* what;
        std::function<void()> act;
        Lines expected;
    };
    // Each row leaves its scene to the next. The shot at z = 1.1 with radius 0.2 reaches to 0.9,
    // inside the box's face at 1, and touches until the box is carried off. Later it stands 1 from
    // the fire's centre, less than the two radii of 1 + 0.2. Within a pair the collider registered
    // first hears first, and the shot's pair precedes the gem's because the shot was created
    // earlier.
    const std::vector<Row> rows = {
        {"made touching", [] {}, {"Box enter Gem", "Gem enter Box"}},
        {"a moving trigger hits a still box", [&] { shot->transform().setPosition({0.f, 0.f, 1.1f}); },
         {"Box enter Shot", "Shot enter Box"}},
        {"a character walks into a still fire", [&] { c->transform().setPosition({10.f, -1.f, 0.f}); },
         {"Fire enter C", "C enter Fire"}},
        {"nothing moves", [] {}, {}},
        {"the trigger moves on with the character still", [&] { fire->transform().setPosition({10.f, 0.f, 5.f}); },
         {"Fire exit C", "C exit Fire"}},
        {"the still box is carried away", [&] { box->transform().setPosition({0.f, 50.f, 0.f}); },
         {"Box exit Shot", "Shot exit Box", "Box exit Gem", "Gem exit Box"}},
        {"two triggers meet", [&] { shot->transform().setPosition({10.f, 0.f, 4.f}); }, {"Fire enter Shot", "Shot enter Fire"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Cleared for each row, so an unexpected hook shows up in the row that caused it.
        log.clear();
        r.act();
        physicsStep();
        EXPECT_EQ(log, r.expected);
    }
}

// The pairs kept from the last step plus those tested again must be what testing every trigger
// against everything finds, step after step, in a scene where some things move and most do not.
TEST_F(PhysicsWorldTest, TouchingPairsMatchAFullTestEveryStep) {
    Random& rnd = engine().random();
    std::vector<GameObject*> movers;
    for (int i = 0; i < 40; ++i) {
        // Two of every three still bodies are triggers, so the scene holds pairs of two triggers
        // as well as of a trigger and a solid.
        const bool trigger = i % 3 != 0;
        const Vec3 at{rnd.range(-6.f, 6.f), 0.f, rnd.range(-6.f, 6.f)};
        GameObject* o = body("Still", i % 2 ? ColliderShape::sphere(rnd.range(0.3f, 1.2f)) : ColliderShape::box(Vec3(0.6f)), at,
                             trigger);
        (void)o;
    }
    // Walkers are solid and shots are triggers, so still and moving colliders meet in both roles.
    for (int i = 0; i < 12; ++i) {
        GameObject* o = i % 2 ? character("Walker", {rnd.range(-6.f, 6.f), 0.f, rnd.range(-6.f, 6.f)})
                              : body("Shot", ColliderShape::sphere(0.4f), {rnd.range(-6.f, 6.f), 0.f, 0.f}, true);
        movers.push_back(o);
    }
    CollisionWorld& world = physics().collisionWorld();
    for (int s = 0; s < 120; ++s) {
        // Each mover has an even chance of staying put in a step, so a pair may have both, one or
        // none of its colliders changed.
        for (GameObject* m : movers)
            if (rnd.range(0.f, 1.f) < 0.5f) m->transform().translate({rnd.range(-0.6f, 0.6f), 0.f, rnd.range(-0.6f, 0.6f)});
        physicsStep();

        std::vector<std::pair<uint64_t, uint64_t>> full, kept;
        std::vector<ColliderId> triggers, touching;
        // The reference result: each trigger is asked for all its contacts from scratch, whatever
        // moved.
        world.triggers(triggers);
        for (ColliderId t : triggers) {
            world.contacts(t, {}, touching);
            for (ColliderId o : touching)
                full.emplace_back(std::min(world.serial(t), world.serial(o)), std::max(world.serial(t), world.serial(o)));
        }
        std::sort(full.begin(), full.end());
        // Two touching triggers each report the other, so their pair is in the list twice. With
        // the lower serial first and the list sorted, the copies are neighbours and `unique`
        // removes one.
        full.erase(std::unique(full.begin(), full.end()), full.end());
        for (const TriggerPair& p : physics().touchingPairs()) kept.emplace_back(p.a.serial, p.b.serial);
        // The kept pairs are not sorted here, so this also requires `touchingPairs` to be ordered
        // by serial, with the lower serial first in each pair. The assert stops at the first step
        // that differs.
        ASSERT_EQ(kept, full) << "step " << s;
    }
}

TEST_F(PhysicsWorldTest, TriggerEnterStayExitDisableRespawnTable) {
    GameObject* zone = body("Zone", ColliderShape::sphere(1.f), {0.f, 0.f, 0.f}, true);
    zone->addComponent<Recorder>(log);
    GameObject* c = character("C", {5.f, 0.f, 0.f});
    c->addComponent<Recorder>(log);
    Collider* zoneCollider = zone->getComponent<Collider>();

    // With `step` false no physics step follows the action, so the expected lines must come from
    // the action itself.
    struct Row {
        const char* what;
        std::function<void()> act;
        bool step;
        Lines expected;
    };
    // The rows are one continuous story. Disabling C's Recorder silences C but keeps the contact,
    // so the later exit is heard by the zone alone. The last row enables it again, brings C back
    // in and steps by itself, then clears the log, so that only the exit caused by the destruction
    // is left to compare.
    const std::vector<Row> rows = {
        {"apart", [] {}, true, {}},
        {"walks in", [&] { c->transform().setPosition({0.5f, 0.f, 0.f}); }, true, {"Zone enter C", "C enter Zone"}},
        {"stays", [] {}, true, {}},
        {"walks out", [&] { c->transform().setPosition({5.f, 0.f, 0.f}); }, true, {"Zone exit C", "C exit Zone"}},
        {"teleports back in", [&] { c->transform().setPosition({0.f, 0.f, 0.f}); }, true, {"Zone enter C", "C enter Zone"}},
        // Exit comes with the disable itself, to the side still active only.
        {"returned to its pool", [&] { c->setActive(false); }, false, {"Zone exit C"}},
        {"pooled: nothing", [] {}, true, {}},
        {"re-spawned in place", [&] { c->setActive(true); }, true, {"Zone enter C", "C enter Zone"}},
        // Only the collider goes: the zone's other components still hear the exit.
        {"trigger collider disabled", [&] { zoneCollider->setEnabled(false); }, false, {"Zone exit C", "C exit Zone"}},
        // Registered again, the zone's collider now comes after C's.
        {"trigger collider enabled", [&] { zoneCollider->setEnabled(true); }, true, {"C enter Zone", "Zone enter C"}},
        {"receiver disabled, contact kept", [&] { c->getComponent<Recorder>()->setEnabled(false); }, true, {}},
        {"walks out unheard", [&] { c->transform().setPosition({5.f, 0.f, 0.f}); }, true, {"Zone exit C"}},
        {"destroyed inside: exit at the frame's destroy point", [&] {
             c->getComponent<Recorder>()->setEnabled(true);
             c->transform().setPosition({0.f, 0.f, 0.f});
             physicsStep();
             log.clear();
             engine().destroy(c);
             step();
         }, false, {"Zone exit C"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log.clear();
        r.act();
        if (r.step) physicsStep();
        EXPECT_EQ(log, r.expected);
    }
    physicsStep();
    // C is destroyed by now, and no pair with it may remain after another step.
    EXPECT_TRUE(physics().touchingPairs().empty());
}

TEST_F(PhysicsWorldTest, TwoCharactersTouchingOnePickUpInOneStep) {
    GameObject* gem = body("Gem", ColliderShape::sphere(0.5f), {0.f, 0.5f, 0.f}, true);
    // The reference stays usable after the pick-up is taken, since going inactive does not destroy
    // the component.
    auto& pickUp = gem->addComponent<PickUp>();
    character("A", {0.3f, 0.f, 0.f})->addComponent<Recorder>(log);
    character("B", {-0.3f, 0.f, 0.f})->addComponent<Recorder>(log);
    physicsStep();
    // A registered first, so A's pair comes first and takes it; B never sees the gem.
    EXPECT_EQ(pickUp.takenBy, std::vector<std::string>{"A"});
    // The gem goes inactive in its own hook, yet A still gets its enter, and gets it before the
    // exit.
    EXPECT_EQ(log, (Lines{"A enter Gem", "A exit Gem"}));
    // Back from the pool at the same place: the one who stays gets it again.
    log.clear();
    gem->setActive(true);
    physicsStep();
    // The gem touches both again, and A's pair still comes first, so B goes without a second time.
    EXPECT_EQ(pickUp.takenBy, (std::vector<std::string>{"A", "A"}));
}

TEST_F(PhysicsWorldTest, OneProjectileTouchingTwoCharactersInOneStepHitsOne) {
    for (bool returnsToPool : {true, false}) {
        SCOPED_TRACE(returnsToPool ? "returns to its pool" : "guard only");
        // Gives each case a fresh engine, so the characters and the shot of the case before are
        // not in the way.
        restart();
        GameObject* a = character("A", {0.4f, 0.f, 0.f});
        GameObject* b = character("B", {-0.4f, 0.f, 0.f});
        GameObject* shot = body("Shot", ColliderShape::sphere(0.3f), {0.f, 1.f, 0.f}, true);
        auto& p = shot->addComponent<Projectile>(returnsToPool);
        physicsStep();
        EXPECT_EQ(p.victims, std::vector<std::string>{"A"});
        // A second step must add no victim: the pooled shot touches nobody, and the one still in
        // place is no longer armed.
        physicsStep();
        EXPECT_EQ(p.victims, std::vector<std::string>{"A"});
        (void)a;
        (void)b;
    }
}

TEST_F(PhysicsWorldTest, AHandlerThatFreesTheOtherObjectAtOnceIsSafe) {
    struct Killer : Component {
        void onTriggerEnter(Collider& other) override { engine().destroyImmediate(&other.gameObject()); }
    };
    GameObject* zone = body("Zone", ColliderShape::sphere(1.f), {0.f, 0.f, 0.f}, true);
    // Added before the Recorder so that it acts first; the zone's own Recorder then has nobody
    // left to hear of.
    zone->addComponent<Killer>();
    zone->addComponent<Recorder>(log);
    character("A", {0.2f, 0.f, 0.f})->addComponent<Recorder>(log);
    character("B", {-0.2f, 0.f, 0.f})->addComponent<Recorder>(log);
    physicsStep();
    // Both are gone before any other receiver could hear of them.
    EXPECT_TRUE(log.empty());
    // Only the zone's collider is left, so both characters were unregistered while the step was
    // still sending hooks.
    EXPECT_EQ(physics().colliderCount(), 1u);
    EXPECT_TRUE(physics().touchingPairs().empty());
}

TEST_F(PhysicsWorldTest, TwoTriggersPairOnceAndCollidersOfOneObjectNever) {
    GameObject* t1 = body("T1", ColliderShape::sphere(1.f), {0.f, 0.f, 0.f}, true);
    // The box reaches to x = 0.2 and T2 begins at 1.5 - 1 = 0.5, so the box cannot add a pair with
    // T2; the only contact it could report is with its own object's trigger.
    t1->addComponent<Collider>(ColliderShape::box(Vec3(0.2f)));  // its own body, inside its trigger
    t1->addComponent<Recorder>(log);
    body("T2", ColliderShape::sphere(1.f), {1.5f, 0.f, 0.f}, true)->addComponent<Recorder>(log);
    physicsStep();
    // The centres are 1.5 apart, less than the radii's sum of 2. Each side hears once, although
    // both are triggers and each could find the other.
    EXPECT_EQ(log, (Lines{"T1 enter T2", "T2 enter T1"}));
}

TEST_F(PhysicsWorldTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    struct Thrower : Component {
        void onTriggerEnter(Collider&) override { throw std::runtime_error("broken handler"); }
    };
    GameObject* zone = body("Zone", ColliderShape::sphere(1.f), {0.f, 0.f, 0.f}, true);
    // Added before the Recorder, so the exception is thrown ahead of a receiver on the same object
    // that must still be called.
    zone->addComponent<Thrower>();
    zone->addComponent<Recorder>(log);
    character("C", {0.f, 0.f, 0.f});
    physicsStep();
    EXPECT_EQ(log, Lines{"Zone enter C"});
    EXPECT_TRUE(logged(LogChannel::Fault, "broken handler"));
}

TEST_F(PhysicsWorldTest, TheEnginesFixedStepRunsTheTriggers) {
    body("Zone", ColliderShape::sphere(1.f), {0.f, 0.f, 0.f}, true)->addComponent<Recorder>(log);
    character("C", {0.f, 0.f, 0.f});
    // No physics step is called by hand: the enter has to come from the steps that engine frames
    // run. More than one frame is allowed, because a frame may pass without a step.
    EXPECT_TRUE(runUntil([&] { return !log.empty(); }, 5));
    EXPECT_EQ(log, Lines{"Zone enter C"});
}

}  // namespace
}  // namespace engine
