/*
 * Checks a pool of game objects made from registered templates: when their hooks run, where copies
 * are parented, which copy is reused and which requests are refused. The fixture registers a
 * template whose root counts its lifecycle hooks, and a pool with one entry for it and one for a
 * path the fixture does not register. Copies move between two plain objects, a container for
 * spawned ones and a parking place for despawned ones. The tests then compare child counts,
 * parents, hook counters and the error log.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/pool/Pools.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Totals over the tracked copies, not per copy: each component made by the fixture's template
// writes to the same log, so creates == 4 means four copies have been created.
struct HookLog {
    int creates = 0;
    int enables = 0;
    int disables = 0;
    // Starts at -1 so that "no watched disable yet" differs from a real count of 0.
    int parentChildrenAtDisable = -1;  // child count of the old parent seen by onDisable
};

class Tracked : public Component {
public:
    explicit Tracked(HookLog& log) : log_(log) {}
    void onCreate() override { ++log_.creates; }
    void onEnable() override {
        ++log_.enables;
        // Keeps the parent as it is at this moment, which shows whether a spawn attaches the copy
        // before it activates it.
        enabledUnder = gameObject().parent();
    }
    void onDisable() override {
        ++log_.disables;
        // Counted inside the hook, since after despawn returns both orders of moving and disabling
        // would look the same.
        if (watched) log_.parentChildrenAtDisable = watched->childCount();
    }
    GameObject* enabledUnder = nullptr;
    GameObject* watched = nullptr;

private:
    HookLog& log_;
};

class ObjectPoolTest : public testing::EngineTest {
protected:
    ObjectPoolTest() {
        engine().resources().registerTemplate("Pools/Gem", [this](Engine& e) {
            GameObject* root = e.createObject("Gem");
            // Not the origin, so a copy put back to its template placement can be told from one
            // merely reset to zero.
            root->transform().setLocalPosition({1.f, 2.f, 3.f});
            root->addComponent<Tracked>(hooks);
            return root;
        });
        // The "Broken" entry does not stop the pool from being created; it fails only when a copy
        // is asked for.
        pool = &Pools::of(engine()).create("GamePlayPools_Gem", {{"Gem_0", "Pools/Gem"}, {"Broken", "Pools/Missing"}});
        container = engine().createObject("gemPos");
        parking = engine().createObject("tempPos");
    }
    HookLog hooks;
    ObjectPool* pool = nullptr;
    GameObject* container = nullptr;
    GameObject* parking = nullptr;
};

TEST_F(ObjectPoolTest, SpawnAndDespawnChangeChildCountsAtOnce) {
    GameObject* a = pool->spawn("Gem_0", container);
    GameObject* b = pool->spawn("Gem_0", container);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(container->childCount(), 2);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(hooks.enables, 2);
    EXPECT_EQ(a->getComponent<Tracked>()->enabledUnder, container);  // hooks ran under the new parent

    // The container holds two copies here. The hook sees 1 if the copy is moved before it is
    // disabled, and would see 2 the other way round.
    a->getComponent<Tracked>()->watched = container;
    EXPECT_TRUE(pool->despawn(*a, parking));
    EXPECT_EQ(container->childCount(), 1);
    EXPECT_EQ(parking->childCount(), 1);
    EXPECT_EQ(hooks.parentChildrenAtDisable, 1);  // already out of the container when disabled
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), parking);

    EXPECT_TRUE(pool->despawn(*b));  // no parent given: the pool's own holder
    EXPECT_EQ(b->parent(), pool->holder());
    EXPECT_EQ(container->childCount(), 0);
}

// Free copies form a stack: x then z are parked, so z comes back first and then x. With y still
// out, the third spawn has to build a copy, giving one more object and a fourth onCreate.
TEST_F(ObjectPoolTest, ReuseIsLastDespawnedFirstAndNothingIsDestroyed) {
    GameObject* x = pool->spawn("Gem_0", container);
    GameObject* y = pool->spawn("Gem_0", container);
    GameObject* z = pool->spawn("Gem_0", container);
    const size_t objects = engine().objectCount();
    pool->despawn(*x, parking);
    pool->despawn(*z, parking);
    EXPECT_EQ(pool->spawn("Gem_0", container), z);
    EXPECT_EQ(pool->spawn("Gem_0", container), x);
    GameObject* fresh = pool->spawn("Gem_0", container);
    EXPECT_NE(fresh, x);
    EXPECT_NE(fresh, y);
    EXPECT_NE(fresh, z);
    // Stepping before the count gives any delayed destruction time to show.
    step(2);
    EXPECT_EQ(engine().objectCount(), objects + 1);
    EXPECT_EQ(hooks.creates, 4);
}

TEST_F(ObjectPoolTest, SpawnRestoresTheTemplatePlacement) {
    GameObject* g = pool->spawn("Gem_0", container);
    EXPECT_EQ(g->transform().localPosition(), Vec3(1.f, 2.f, 3.f));
    g->transform().setLocalPosition({9.f, 9.f, 9.f});
    g->transform().setLocalScale(Vec3(4.f));
    pool->despawn(*g, parking);
    // It must be the same copy, or the placement checks below would pass on a new one that was
    // never moved or scaled.
    ASSERT_EQ(pool->spawn("Gem_0", container), g);
    EXPECT_EQ(g->transform().localPosition(), Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(g->transform().localScale(), Vec3(1.f));
}

// Preloading builds inactive copies, and onCreate waits for the first spawn even if a frame
// passes. Of the three free copies one is then taken, leaving two.
TEST_F(ObjectPoolTest, PreloadedCopiesRunNoHookBeforeTheirSpawn) {
    EXPECT_EQ(pool->preload("Gem_0", 3), 3);
    step();
    EXPECT_EQ(hooks.creates, 0);
    EXPECT_EQ(hooks.enables, 0);
    pool->spawn("Gem_0", container);
    EXPECT_EQ(hooks.creates, 1);
    EXPECT_EQ(pool->freeCount("Gem_0"), 2);
}

TEST_F(ObjectPoolTest, IsSpawnedAndRefusals) {
    GameObject* g = pool->spawn("Gem_0", container);
    // Put under the same container as the pooled copy, so the pool cannot be judging membership by
    // parent.
    GameObject* stranger = engine().createObject("Stranger", container);
    EXPECT_TRUE(pool->isSpawned(*g));
    EXPECT_FALSE(pool->isSpawned(*stranger));

    EXPECT_FALSE(pool->despawn(*stranger, parking));
    EXPECT_EQ(stranger->parent(), container);  // refused: left where it was
    EXPECT_TRUE(pool->despawn(*g, parking));
    EXPECT_FALSE(pool->isSpawned(*g));
    EXPECT_FALSE(pool->despawn(*g, parking));  // twice

    // Two different failures give null: a name the pool does not list, and a listed name whose
    // template cannot be built.
    EXPECT_EQ(pool->spawn("Gem_9", container), nullptr);
    EXPECT_EQ(pool->spawn("Broken", container), nullptr);
    EXPECT_TRUE(logged(LogChannel::Error, "no template \"Gem_9\""));
    EXPECT_TRUE(logged(LogChannel::Error, "is not spawned from this pool"));
    EXPECT_EQ(Pools::of(engine()).get("GamePlayPools_None"), nullptr);
    EXPECT_EQ(Pools::of(engine()).get("GamePlayPools_Gem"), pool);
}

TEST_F(ObjectPoolTest, ACopyDestroyedByTheGameIsForgotten) {
    GameObject* g = pool->spawn("Gem_0", container);
    engine().destroyImmediate(g);
    EXPECT_EQ(pool->spawnedCount(), 0);
    GameObject* next = pool->spawn("Gem_0", container);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool->spawnedCount(), 1);
    // A parked copy destroyed by the game is forgotten as well, whenever the pool next looks.
    pool->despawn(*next, parking);
    // Asking for 0 copies adds none and returns the number still free, so it serves as a probe for
    // dead parked copies.
    EXPECT_EQ(pool->preload("Gem_0", 0), 1);
    EXPECT_EQ(pool->preload("Gem_0", 0), 1);  // nothing died in between
    // The death of an object that is not the pool's must not cost it a live parked copy.
    engine().destroyImmediate(engine().createObject("Elsewhere"));
    EXPECT_EQ(pool->preload("Gem_0", 0), 1);
    engine().destroyImmediate(next);
    EXPECT_EQ(pool->preload("Gem_0", 0), 0);
}

TEST_F(ObjectPoolTest, DespawnChildrenEmptiesTheHolderWhateverItHolds) {
    GameObject* a = pool->spawn("Gem_0", container);
    GameObject* b = pool->spawn("Gem_0", container);
    GameObject* stranger = engine().createObject("NotPooled");
    stranger->setParent(container, true);
    ASSERT_TRUE(a && b);

    // The children leave the container while it is being emptied, so a walk by a live index would
    // skip some of the three.
    despawnChildren(pool, *container, parking);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), parking);
    EXPECT_EQ(stranger->parent(), parking);  // not the pool's: parked as it is
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(logged(LogChannel::Error, "is not spawned from this pool"));

    // Without a pool every child is parked.
    GameObject* c = pool->spawn("Gem_0", container);
    ASSERT_NE(c, nullptr);
    // With a null pool the copy is only moved: its pool still counts it as spawned.
    despawnChildren(nullptr, *container, parking);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_EQ(c->parent(), parking);
    EXPECT_TRUE(pool->isSpawned(*c));
}

}  // namespace
}  // namespace engine
