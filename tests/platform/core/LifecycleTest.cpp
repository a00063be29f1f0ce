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
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

class Probe : public Component {
public:
    Probe(Journal& j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    void onCreate() override { j_.add(tag_ + ".create"); }
    void onEnable() override { j_.add(tag_ + ".enable"); }
    void onStart() override { j_.add(tag_ + ".start"); }
    void onUpdate() override {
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
    ~Lifecycle() override { shutdown(); }
    Journal j;
};

}  // namespace

TEST_F(Lifecycle, HookOrderAcrossActivationReparentAndDestroy) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Journal&)> run;
        const char* expected;
    };
    const Case cases[] = {
        {"add to active object", [](Engine& e, Journal& j) {
             e.createObject("A")->addComponent<Probe>(j, "a");
             e.step();
         }, "a.create a.enable a.start"},
        {"add to inactive object, then activate", [](Engine& e, Journal& j) {
             auto* o = e.createObject("A");
             o->setActive(false);
             o->addComponent<Probe>(j, "a");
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
             p->setActive(true);
         }, "c.create c.enable c.disable c.enable"},
        {"reparent under inactive parent", [](Engine& e, Journal& j) {
             auto* hidden = e.createObject("H");
             hidden->setActive(false);
             auto* c = e.createObject("C");
             c->addComponent<Probe>(j, "c");
             c->setParent(hidden);
             EXPECT_FALSE(c->activeInHierarchy());
             EXPECT_TRUE(c->activeSelf());
         }, "c.create c.enable c.disable"},
        {"disabled component: created but not enabled", [](Engine& e, Journal& j) {
             auto* o = e.createObject("A");
             o->setActive(false);
             o->addComponent<Probe>(j, "a").setEnabled(false);
             o->setActive(true);
             e.step();
             o->getComponent<Probe>()->setEnabled(true);
             e.step();
         }, "a.create a.enable a.start"},
        {"destroy is deferred to the end of the frame", [](Engine& e, Journal& j) {
             auto* o = e.createObject("A");
             o->addComponent<Probe>(j, "a");
             e.destroy(o);
             j.add("|");
             e.step();
         }, "a.create a.enable | a.start a.disable a.destroy"},
        {"never-active object is destroyed without hooks", [](Engine& e, Journal& j) {
             auto* o = e.createObject("A");
             o->setActive(false);
             o->addComponent<Probe>(j, "a");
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
        root->setActive(false);
        root->addComponent<Probe>(j, "box");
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
    EXPECT_EQ(j.joined(), "box.create box.enable inner.create inner.enable");
}

TEST_F(Lifecycle, SceneBuildWiresReferencesBeforeAnyHook) {
    // A hook reading a sibling set later in the builder must see it.
    struct Reader : Component {
        Ref<Probe> target;
        bool sawTarget = false;
        void onCreate() override { sawTarget = static_cast<bool>(target); }
    };
    Reader* reader = nullptr;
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
    EXPECT_EQ(engine().find("A")->sceneName(), "Test");
    EXPECT_FALSE(engine().loadScene("Missing"));
    EXPECT_TRUE(logged(LogChannel::Fault, "no scene named 'Missing'"));
}

TEST_F(Lifecycle, WeakHandlesReadEmptyAfterDestroy) {
    auto* o = engine().createObject("A");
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
    EXPECT_TRUE(logged(LogChannel::Fault, "onUpdate of Thrower on 'Bad': boom"));
}

TEST_F(Lifecycle, HierarchyQueries) {
    auto* root = engine().createObject("Root");
    auto* a = engine().createObject("A", root);
    auto* b = engine().createObject("B", root);
    auto* c = engine().createObject("C", root);
    EXPECT_EQ(root->childCount(), 3);
    c->setSiblingIndex(0);
    EXPECT_EQ(root->child(0), c);
    EXPECT_EQ(a->siblingIndex(), 1);
    b->setAsFirstSibling();
    EXPECT_EQ(root->child(0), b);
    a->addComponent<Probe>(j, "a");
    EXPECT_NE(root->getComponentInChildren<Probe>(), nullptr);
    a->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->getComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(engine().find("A"), nullptr);  // only active objects are found
    EXPECT_EQ(engine().findIncludingInactive("A"), a);
    // A cycle is refused.
    root->setParent(a);
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(Lifecycle, FixtureGivesEachTestAPrivateDataFolderAndFakeClock) {
    EXPECT_TRUE(std::filesystem::exists(dataDir()));
    EXPECT_EQ(&engine::preferences(), &prefs());
    EXPECT_EQ(&engine::saveFiles(), &saves());
    auto before = engine::clock().utcNow();
    fakeClock().advance(60);
    EXPECT_DOUBLE_EQ(engine::clock().utcNow().secondsSince(before), 60.0);
    prefs().setInt("Game_Sound", 0);
    ASSERT_TRUE(prefs().save());
    reopenStorage();
    EXPECT_EQ(prefs().getInt("Game_Sound", 1), 0);
}

TEST_F(Lifecycle, ApplicationEventsReachCreatedComponentsOnly) {
    struct Listener : Component {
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
    hidden->addComponent<Listener>(&neverActive);
    engine().sendApplicationFocus(false);
    engine().sendApplicationPause(true);
    engine().sendApplicationPause(false);
    engine().quit();
    engine().quit();  // once only
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
    EXPECT_TRUE(neverActive.empty());
    EXPECT_TRUE(engine().quitRequested());
    shutdown();
}
