/*
 * Drives a small engine through changes of activation, parent, enabled state and lifetime, and
 * checks which hooks ran and in what order. Probe and similar components write a line per hook
 * into a Journal; a test makes its changes, calls step() to run frames, then compares the joined
 * lines. Outside a scene build, create, enable and disable run inside the call that causes them,
 * while start, the per-frame hooks and requested destroys wait for step(). Components keep plain
 * references to their journal, so the engine has to end before the journal does. Other tests use
 * the same fixture for handles, faults, hierarchy, queries and application events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Records every hook as "<tag>.<hook>" into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    std::string joined() const {
        std::string out;
        // The separator goes in before every line but the first, so "a.create" and "|" join to
        // "a.create |" and the expected texts need no space at either end.
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

class Probe : public Component {
public:
    // Keeps a reference, not a copy: the journal must outlive the component, including its
    // onDestroy.
    Probe(Journal& j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    void onCreate() override { j_.add(tag_ + ".create"); }
    void onEnable() override { j_.add(tag_ + ".enable"); }
    void onStart() override { j_.add(tag_ + ".start"); }
    void onUpdate() override {
        // Updates are off by default, so the expected texts of the order tests don't depend on how
        // many frames they step.
        if (logUpdates) j_.add(tag_ + ".update");
    }
    void onDisable() override { j_.add(tag_ + ".disable"); }
    void onDestroy() override { j_.add(tag_ + ".destroy"); }
    bool logUpdates = false;

private:
    Journal& j_;
    std::string tag_;
};

class Lifecycle : public engine::testing::EngineTest {
protected:
    // Members of this class are destroyed before the base destructor runs. Shutting down here lets
    // the probes' last onDisable and onDestroy write into j while it still exists.
    ~Lifecycle() override { shutdown(); }
    Journal j;
};

}  // namespace

TEST_F(Lifecycle, HookOrderAcrossActivationReparentAndDestroy) {
    struct Case {
        const char* name;
        // Takes engine and journal as parameters and captures nothing, so each case works on the
        // fresh pair made for its iteration.
        std::function<void(Engine&, Journal&)> run;
        const char* expected;
    };
    const Case cases[] = {
        {"add to active object", [](Engine& e, Journal& j) {
             e.createObject("A")->addComponent<Probe>(j, "a");
             // Create and enable have already run inside addComponent; the step adds start.
             e.step();
         }, "a.create a.enable a.start"},
        {"add to inactive object, then activate", [](Engine& e, Journal& j) {
             auto* o = e.createObject("A");
             o->setActive(false);
             o->addComponent<Probe>(j, "a");
             // The bar marks a moment in the journal. Nothing stands before it here, which shows
             // that adding to an inactive object runs no hook.
             j.add("|");
             o->setActive(true);
             j.add("|");
             e.step();
         }, "| a.create a.enable | a.start"},
        {"parent hidden and shown", [](Engine& e, Journal& j) {
             auto* p = e.createObject("P");
             auto* c = e.createObject("C", p);
             c->addComponent<Probe>(j, "c");
             p->setActive(false);
             // Showing the parent again gives a second enable but no second create: creation
             // happens once per component. No frame is stepped, so there is no start either.
             p->setActive(true);
         }, "c.create c.enable c.disable c.enable"},
        {"reparent under inactive parent", [](Engine& e, Journal& j) {
             auto* hidden = e.createObject("H");
             hidden->setActive(false);
             auto* c = e.createObject("C");
             c->addComponent<Probe>(j, "c");
             // Moving under a hidden parent disables at once, without a step. The object's own
             // flag stays true; just the combined state with its ancestors turns false.
             c->setParent(hidden);
             EXPECT_FALSE(c->activeInHierarchy());
             EXPECT_TRUE(c->activeSelf());
         }, "c.create c.enable c.disable"},
        {"disabled component: created but not enabled", [](Engine& e, Journal& j) {
             auto* o = e.createObject("A");
             o->setActive(false);
             // The two flags count separately: activating the object creates the component, but
             // its enable waits for setEnabled(true), and its start for the step after that. The
             // first step therefore adds nothing.
             o->addComponent<Probe>(j, "a").setEnabled(false);
             o->setActive(true);
             e.step();
             o->getComponent<Probe>()->setEnabled(true);
             e.step();
         }, "a.create a.enable a.start"},
        {"destroy is deferred to the end of the frame", [](Engine& e, Journal& j) {
             auto* o = e.createObject("A");
             o->addComponent<Probe>(j, "a");
             // Requests the destroy only. The step still runs the pending start, then disable and
             // destroy, so a component can start in the very frame that ends it.
             e.destroy(o);
             j.add("|");
             e.step();
         }, "a.create a.enable | a.start a.disable a.destroy"},
        {"never-active object is destroyed without hooks", [](Engine& e, Journal& j) {
             auto* o = e.createObject("A");
             o->setActive(false);
             o->addComponent<Probe>(j, "a");
             // Create never ran for this component, so there is nothing for disable or destroy to
             // undo, and the journal stays empty.
             e.destroy(o);
             e.step();
         }, ""},
    };
    for (const auto& c : cases) {
        restart();
        Journal journal;
        c.run(engine(), journal);
        EXPECT_EQ(journal.joined(), c.expected) << c.name;
        restart();  // the journal dies with this iteration; so must the probes writing to it
    }
}

TEST_F(Lifecycle, TemplateCopiedInactiveRunsNoHandlerUntilActivated) {
    engine().resources().registerTemplate("Popups/Box", [this](Engine& e) {
        auto* root = e.createObject("Box");
        // Must come before addComponent: on an active object the create and enable hooks would run
        // while the template is still being built.
        root->setActive(false);
        root->addComponent<Probe>(j, "box");
        // Inner's own flag is left on, yet it is inactive through its parent, so its probe stays
        // silent too.
        auto* child = e.createObject("Inner", root);
        child->addComponent<Probe>(j, "inner");
        return root;
    });
    GameObject* copy = engine().instantiate("Popups/Box");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Box(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(j.lines.empty());
    copy->setActive(true);
    // The parent is finished, create and enable, before its child begins; it is not all creates
    // first and then all enables.
    EXPECT_EQ(j.joined(), "box.create box.enable inner.create inner.enable");
}

TEST_F(Lifecycle, SceneBuildWiresReferencesBeforeAnyHook) {
    // A hook reading a sibling set later in the builder must see it.
    struct Reader : Component {
        Ref<Probe> target;
        bool sawTarget = false;
        // Stores what it saw instead of asserting, because the hook runs inside loadScene() and
        // the test reads the result afterwards.
        void onCreate() override { sawTarget = static_cast<bool>(target); }
    };
    Reader* reader = nullptr;
    // While a scene is being built, hooks are held back until the builder returns. Without that,
    // Reader's onCreate would run inside addComponent, as it does on other active objects, and
    // find target still empty.
    engine().scenes().add("Test", [&](Engine& e) {
        auto* a = e.createObject("A");
        reader = &a->addComponent<Reader>();
        auto* b = e.createObject("B");
        reader->target = &b->addComponent<Probe>(j, "b");
    });
    ASSERT_TRUE(engine().loadScene("Test"));
    EXPECT_TRUE(reader->sawTarget);
    EXPECT_TRUE(engine().isSceneLoaded("Test"));
    EXPECT_EQ(engine().find("B")->sceneName(), "Test");
    // Find looks across every loaded scene.
    engine().scenes().add("Other", [](Engine& e) { e.createObject("C"); });
    ASSERT_TRUE(engine().loadScene("Other"));
    EXPECT_EQ(engine().find("C")->sceneName(), "Other");
    // Loading a second scene leaves the first one's objects in place under their own scene name.
    EXPECT_EQ(engine().find("A")->sceneName(), "Test");
    // An unknown name is reported by a false return and a fault line, not by an exception.
    EXPECT_FALSE(engine().loadScene("Missing"));
    EXPECT_TRUE(logged(LogChannel::Fault, "no scene named 'Missing'"));
}

TEST_F(Lifecycle, WeakHandlesReadEmptyAfterDestroy) {
    auto* o = engine().createObject("A");
    // Neither handle keeps its target alive: both turn empty once the frame's destroys have run.
    Ref<Probe> probe = &o->addComponent<Probe>(j, "a");
    ObjectRef obj = o;
    engine().destroy(o);
    EXPECT_TRUE(probe);  // still alive until the end of the frame
    step();
    EXPECT_FALSE(probe);
    EXPECT_FALSE(obj);
    // The slot is reused by a new object, but the old handle stays empty.
    auto* fresh = engine().createObject("B");
    EXPECT_FALSE(obj);
    EXPECT_EQ(ObjectRef(fresh).get(), fresh);
}

TEST_F(Lifecycle, ExceptionInHookIsContainedAndLogged) {
    struct Thrower : Component {
        int updates = 0;
        void onUpdate() override {
            // Counted before the throw, so the count shows that the engine calls the hook again in
            // the second frame instead of dropping the component after its first fault.
            ++updates;
            throw std::runtime_error("boom");
        }
    };
    auto& t = engine().createObject("Bad")->addComponent<Thrower>();
    auto* good = engine().createObject("Good");
    auto& p = good->addComponent<Probe>(j, "g");
    p.logUpdates = true;
    step(2);
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "g.update"), 2);
    // The line names the hook, the component's type, the object and the exception's text, which
    // together are enough to locate the failing component.
    EXPECT_TRUE(logged(LogChannel::Fault, "onUpdate of Thrower on 'Bad': boom"));
}

TEST_F(Lifecycle, HierarchyQueries) {
    auto* root = engine().createObject("Root");
    auto* a = engine().createObject("A", root);
    auto* b = engine().createObject("B", root);
    auto* c = engine().createObject("C", root);
    EXPECT_EQ(root->childCount(), 3);
    // The children go from A B C to C A B, which puts A at index 1. Moving B first then gives B C
    // A.
    c->setSiblingIndex(0);
    EXPECT_EQ(root->child(0), c);
    EXPECT_EQ(a->siblingIndex(), 1);
    b->setAsFirstSibling();
    EXPECT_EQ(root->child(0), b);
    a->addComponent<Probe>(j, "a");
    EXPECT_NE(root->getComponentInChildren<Probe>(), nullptr);
    a->setActive(false);
    // The plain search passes over inactive children; the argument true takes them in. find() and
    // findIncludingInactive() divide the same way.
    EXPECT_EQ(root->getComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->getComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(engine().find("A"), nullptr);  // only active objects are found
    EXPECT_EQ(engine().findIncludingInactive("A"), a);
    // A cycle is refused.
    root->setParent(a);
    // The refused call leaves the root as it was, without a parent, and its subtree is not cut
    // loose.
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(Lifecycle, FixtureGivesEachTestAPrivateDataFolderAndFakeClock) {
    EXPECT_TRUE(std::filesystem::exists(dataDir()));
    // The global accessors must lead to the fixture's own objects; otherwise code under test would
    // read and write other storage than the test inspects.
    EXPECT_EQ(&engine::preferences(), &prefs());
    EXPECT_EQ(&engine::saveFiles(), &saves());
    auto before = engine::clock().utcNow();
    fakeClock().advance(60);
    EXPECT_DOUBLE_EQ(engine::clock().utcNow().secondsSince(before), 60.0);
    prefs().setInt("Game_Sound", 0);
    ASSERT_TRUE(prefs().save());
    reopenStorage();
    // The fallback 1 differs from the stored 0, so a value lost between save() and reopenStorage()
    // would show up as 1.
    EXPECT_EQ(prefs().getInt("Game_Sound", 1), 0);
}

TEST_F(Lifecycle, ApplicationEventsReachCreatedComponentsOnly) {
    struct Listener : Component {
        // A raw pointer to the test's vector; both vectors must stay in scope until the engine has
        // ended.
        std::vector<std::string>* out;
        explicit Listener(std::vector<std::string>* o) : out(o) {}
        void onApplicationPause(bool p) override { out->push_back(p ? "pause" : "resume"); }
        void onApplicationFocus(bool f) override { out->push_back(f ? "focus" : "blur"); }
        void onApplicationQuit() override { out->push_back("quit"); }
    };
    std::vector<std::string> seen, neverActive;
    engine().createObject("A")->addComponent<Listener>(&seen);
    auto* hidden = engine().createObject("B");
    hidden->setActive(false);
    // The object is inactive when the component arrives, so it is never created, and uncreated
    // components get no application events.
    hidden->addComponent<Listener>(&neverActive);
    engine().sendApplicationFocus(false);
    engine().sendApplicationPause(true);
    engine().sendApplicationPause(false);
    engine().quit();
    engine().quit();  // once only
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
    EXPECT_TRUE(neverActive.empty());
    EXPECT_TRUE(engine().quitRequested());
    // Ends the engine while seen and neverActive still exist. The fixture's destructor calls
    // shutdown() again, so a second call has to be harmless.
    shutdown();
}

namespace {

// Writes "<tag>.<hook>" for the per-frame hooks its type has.
class Ticker : public Component {
public:
    Ticker(Journal& j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    void onUpdate() override { j_.add(tag_ + ".update"); }

protected:
    Journal& j_;
    std::string tag_;
};
// Overrides nothing itself: the hook detection must also find an onUpdate that comes from a base
// class.
class InheritedTicker : public Ticker {
public:
    using Ticker::Ticker;
};
class LateOnly : public Component {
public:
    LateOnly(Journal& j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    void onLateUpdate() override { j_.add(tag_ + ".late"); }

private:
    Journal& j_;
    std::string tag_;
};
class FixedAndUpdate : public Ticker {
public:
    using Ticker::Ticker;
    void onFixedUpdate() override { j_.add(tag_ + ".fixed"); }
};
// Its hook is out of the frame's sight: it must run all the same.
class HiddenTicker : public Component {
public:
    HiddenTicker(Journal& j, std::string tag) : j_(j), tag_(std::move(tag)) {}

protected:
    // Protected on purpose: the detection can't name it from outside, but a call through Component
    // still reaches it by virtual dispatch.
    void onUpdate() override { j_.add(tag_ + ".update"); }

private:
    Journal& j_;
    std::string tag_;
};
// Enables its sibling from its update: the sibling first updates in the next frame.
class Waker : public Component {
public:
    Ref<Ticker> sleeper;
    void onUpdate() override {
        // The handle reads null when the sleeper is gone, so waking a destroyed sibling does
        // nothing.
        if (Ticker* t = sleeper.get()) t->setEnabled(true);
    }
};

// Not a Component: a query by this type has to cross, at run time, from an object's Component base
// to its Speaker base.
struct Speaker {
    virtual ~Speaker() = default;
    virtual std::string word() const = 0;
};
class Parrot : public Component, public Speaker {
public:
    explicit Parrot(std::string w) : w_(std::move(w)) {}
    std::string word() const override { return w_; }

private:
    std::string w_;
};
// Asks for its sibling kinds while it is destroyed.
class Asker : public Component {
public:
    // Has to be set right after addComponent, because onDestroy uses it unchecked.
    std::vector<std::string>* out = nullptr;
    void onDestroy() override {
        out->push_back(gameObject().getComponent<Probe>() ? "probe" : "no probe");
        out->push_back(gameObject().getComponent<Speaker>() ? "speaker" : "no speaker");
    }
};

}  // namespace

// These masks tell which per-frame lists a type joins. They are fixed at compile time, so a hook
// missed by the detection stops the build instead of silently not running.
static_assert(detail::updateHooksOf<Component>() == 0);
static_assert(detail::updateHooksOf<Probe>() == detail::updateHookBit(UpdateHook::Update));
static_assert(detail::updateHooksOf<InheritedTicker>() == detail::updateHookBit(UpdateHook::Update));
static_assert(detail::updateHooksOf<LateOnly>() == detail::updateHookBit(UpdateHook::Late));
static_assert(detail::updateHooksOf<HiddenTicker>() == detail::updateHookBit(UpdateHook::Update));
static_assert(detail::updateHooksOf<FixedAndUpdate>() ==
              (detail::updateHookBit(UpdateHook::Fixed) | detail::updateHookBit(UpdateHook::Update)));

TEST_F(Lifecycle, PerFrameHooksRunInEnableOrderForTheTypesThatHaveThem) {
    engine::GameObject* o = engine().createObject("A");
    auto& a = o->addComponent<Ticker>(j, "a");
    o->addComponent<LateOnly>(j, "c");
    o->addComponent<InheritedTicker>(j, "b");
    o->addComponent<FixedAndUpdate>(j, "d");
    o->addComponent<HiddenTicker>(j, "h");
    // The first frame also runs the start phase; the journal is cleared after it so that the next
    // step shows a settled frame.
    step();
    j.lines.clear();
    step();
    // Phases come first, enable order second: c was added before b, d and h, yet its late hook
    // follows all updates, and d's fixed hook precedes them.
    EXPECT_EQ(j.joined(), "d.fixed a.update b.update d.update h.update c.late");

    // Enabled again: last in every list it is in, whatever its place before.
    a.setEnabled(false);
    a.setEnabled(true);
    j.lines.clear();
    step();
    EXPECT_EQ(j.joined(), "d.fixed b.update d.update h.update a.update c.late");

    // Enabled during the update phase: its first update is in the next frame.
    engine::GameObject* p = engine().createObject("P");
    auto& waker = p->addComponent<Waker>();
    auto& sleeper = p->addComponent<Ticker>(j, "s");
    // Disabled before any frame has run, so the first step finds s asleep and Waker enables it
    // during the update phase. It joins the list behind a, where the second step shows it.
    sleeper.setEnabled(false);
    waker.sleeper = &sleeper;
    step();
    j.lines.clear();
    step();
    EXPECT_EQ(j.joined(), "d.fixed b.update d.update h.update a.update s.update c.late");
}

TEST_F(Lifecycle, ComponentQueriesFollowAddsAndRemovals) {
    engine::GameObject* o = engine().createObject("A");
    // Asked before the add on purpose: an answer of "none" that was remembered must be dropped
    // when a component arrives.
    EXPECT_EQ(o->getComponent<Probe>(), nullptr);
    auto& probe = o->addComponent<Probe>(j, "p");
    EXPECT_EQ(o->getComponent<Probe>(), &probe);  // the empty answer is not kept past an add
    EXPECT_EQ(o->getComponent<Speaker>(), nullptr);
    auto& parrot = o->addComponent<Parrot>("hello");
    auto& other = o->addComponent<Parrot>("bye");
    ASSERT_NE(o->getComponent<Speaker>(), nullptr);  // across to a base outside Component
    // With several matches the one added first wins; the plural queries return them in that same
    // order.
    EXPECT_EQ(o->getComponent<Speaker>()->word(), "hello");
    EXPECT_EQ(o->getComponents<Parrot>(), (std::vector<Parrot*>{&parrot, &other}));
    // Each component matches its own base type, so this gives the first component of the object.
    EXPECT_EQ(o->getComponent<Component>(), &probe);

    // A removed component is gone from the answers after the frame's destroys.
    engine().destroy(&parrot);
    EXPECT_EQ(o->getComponent<Speaker>()->word(), "hello");  // still there this frame
    step();
    EXPECT_EQ(o->getComponent<Speaker>()->word(), "bye");
    EXPECT_EQ(o->getComponents<Parrot>(), (std::vector<Parrot*>{&other}));

    // A child's component is found from above once it is added.
    engine::GameObject* child = engine().createObject("C", o);
    EXPECT_EQ(o->getComponentsInChildren<Parrot>().size(), 1u);
    auto& third = child->addComponent<Parrot>("again");
    // The object's own matches come before its children's.
    EXPECT_EQ(o->getComponentsInChildren<Parrot>(), (std::vector<Parrot*>{&other, &third}));
    EXPECT_EQ(child->getComponentInParent<Probe>(), &probe);

    // While the object is destroyed, each onDestroy sees the siblings destroyed before it as gone.
    std::vector<std::string> seen;
    engine::GameObject* d = engine().createObject("D");
    d->addComponent<Probe>(j, "q");
    d->addComponent<Parrot>("x");
    // Added last, so its onDestroy runs after those of Probe and Parrot and must report both as
    // gone.
    d->addComponent<Asker>().out = &seen;
    // Makes the object remember both answers, so the destroy has to withdraw them; a stale one
    // would point to a destroyed sibling.
    EXPECT_NE(d->getComponent<Probe>(), nullptr);  // asked (and kept) before the destroy
    EXPECT_NE(d->getComponent<Speaker>(), nullptr);
    engine().destroy(d);
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"no probe", "no speaker"}));

    // An object with more components than the kept matches cover answers all the same.
    engine::GameObject* many = engine().createObject("M");
    for (int i = 0; i < 70; ++i) many->addComponent<Parrot>(std::to_string(i));
    // The 71st component, behind 70 of another type: the lookup must still reach it.
    auto& last = many->addComponent<Probe>(j, "last");
    EXPECT_EQ(many->getComponent<Probe>(), &last);
    EXPECT_EQ(many->getComponents<Parrot>().size(), 70u);
    EXPECT_EQ(many->getComponent<Speaker>()->word(), "0");
}
