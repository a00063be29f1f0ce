/*
 * Checks the runner that plays a DecisionGraph, a state machine with enter and exit actions, named
 * events, any-state events and timeouts. The fixture builds one bot-like graph whose actions write
 * to a shared log, so a test can compare the exact order of what ran. Decisions are scripted: the
 * Decide state takes the next name from a list and sends it as an event. Events sent from inside
 * an action wait until that action has ended. Later tests swap in small graphs for actions that
 * interfere with the runner and for graphs it refuses.
 */
#include "platform/graph/GraphRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// A graph shaped like a bot's: it waits for "AI_Start", then a decision step branches by sending
// the event of the code it drew; every activity returns to the decision on "Finished"; "ToAttack"
// and "ToRunAway" can arrive in any state; idling ends by itself after a second.
class GraphRunnerTest : public testing::EngineTest {
protected:
    GraphRunnerTest() {
        auto g = std::make_shared<DecisionGraph>();
        // No setStart is called, so the first state declared is the start state.
        g->state("Wait", trace("enter Wait"));
        g->state("Decide", [this](GraphRunner& r) {
            log.push_back("enter Decide");
            // An empty script means "Idle", which lets a test reach the idle state without listing
            // a decision. Each name is used once.
            const std::string next = decisions.empty() ? "Idle" : decisions.front();
            if (!decisions.empty()) decisions.erase(decisions.begin());
            // Only queues the event. That is why the log shows "decided Move" before "enter Move".
            r.sendEvent(next);
            log.push_back("decided " + next);  // the branch is taken after this enter ends
        });
        g->state("Idle", trace("enter Idle"));
        g->state("Move", trace("enter Move"), trace("exit Move"));
        g->state("Attack", trace("enter Attack"), trace("exit Attack"));
        g->state("RunAway", trace("enter RunAway"));
        g->on("Wait", "AI_Start", "Decide");
        g->on("Decide", "Idle", "Idle").on("Decide", "Move", "Move").on("Decide", "Attack", "Attack");
        g->after("Idle", 1.f, "Decide");
        for (const char* s : {"Move", "Attack", "RunAway"}) g->on(s, "Finished", "Decide");
        // These apply in whatever state the graph is, including the target itself: "ToAttack"
        // during Attack leaves and enters it again.
        g->onAny("ToAttack", "Attack").onAny("ToRunAway", "RunAway");
        graph = g;
        bot = engine().createObject("AI_0");
        runner = &bot->addComponent<GraphRunner>();
        EXPECT_TRUE(runner->setGraph(graph));
    }
    // Shuts the engine down while log and decisions still exist. The graph's actions capture this
    // fixture, and an exit action run later would write to a destroyed member.
    ~GraphRunnerTest() override { shutdown(); }

    DecisionGraph::Action trace(std::string line) {
        // The line is copied into the action, since the action outlives this call.
        return [this, line](GraphRunner&) { log.push_back(line); };
    }

    std::shared_ptr<const DecisionGraph> graph;
    GameObject* bot = nullptr;
    GraphRunner* runner = nullptr;
    Lines log;
    std::vector<std::string> decisions;
};

TEST_F(GraphRunnerTest, StartStopAndNamedEvents) {
    struct Row {
        const char* what;
        std::function<void()> act;
        Lines expected;
        const char* state;
    };
    // The rows form one story: each starts in the state the row before it left, so their order
    // matters. sendEvent returns whether the runner is running, not whether the event was used, so
    // an unhandled event still gives true. An empty state name means stopped.
    const std::vector<Row> rows = {
        {"an event before the start is ignored", [&] { EXPECT_FALSE(runner->sendEvent("AI_Start")); }, {}, ""},
        {"start enters the start state", [&] { EXPECT_TRUE(runner->start()); }, {"enter Wait"}, "Wait"},
        {"the decision branches once its enter has ended",
         [&] {
             decisions = {"Move"};
             runner->sendEvent("AI_Start");
         },
         {"enter Decide", "decided Move", "enter Move"}, "Move"},
        {"an event the state does not handle changes nothing", [&] { EXPECT_TRUE(runner->sendEvent("AI_Start")); }, {},
         "Move"},
        {"arrival returns to the decision",
         [&] {
             decisions = {"Attack"};
             runner->sendEvent("Finished");
         },
         {"exit Move", "enter Decide", "decided Attack", "enter Attack"}, "Attack"},
        {"an any-state event from a state of its own", [&] { runner->sendEvent("ToRunAway"); },
         {"exit Attack", "enter RunAway"}, "RunAway"},
        {"an any-state event into the state it comes from", [&] {
             runner->sendEvent("ToAttack");
             runner->sendEvent("ToAttack");
         },
         {"enter Attack", "exit Attack", "enter Attack"}, "Attack"},
        {"stop leaves through the exit action", [&] { runner->stop(); }, {"exit Attack"}, ""},
        {"stopped: events are ignored", [&] { EXPECT_FALSE(runner->sendEvent("Finished")); }, {}, ""},
        {"a new start begins at the start state again", [&] { runner->start(); }, {"enter Wait"}, "Wait"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Cleared for each row, so the expected lines are only those of that one act.
        log.clear();
        r.act();
        EXPECT_EQ(log, r.expected);
        EXPECT_EQ(runner->currentState(), r.state);
    }
    runner->stop();
    // A stop without an argument counts as Success; the pooled test below gets Interrupted
    // instead.
    EXPECT_EQ(runner->lastResult(), GraphResult::Success);
    EXPECT_FALSE(runner->running());
}

TEST_F(GraphRunnerTest, IdlingEndsByItselfInGameTime) {
    runner->start();
    runner->sendEvent("AI_Start");  // no decision scripted: idle
    EXPECT_EQ(runner->currentState(), "Idle");
    step(30);
    // Left before its second is up: the timeout goes with the state.
    runner->sendEvent("ToRunAway");
    // Long enough for the idle timeout to have fired if it had outlived its state; it would have
    // done nothing visible only if it was dropped with Idle.
    step(60);
    EXPECT_EQ(runner->currentState(), "RunAway");
    // Back to idle: the second counts from the new entry.
    runner->sendEvent("Finished");
    step(30);
    EXPECT_EQ(runner->currentState(), "Idle");
    // Scripted only now: the name is read when the timeout enters Decide, so the move shows that
    // the timeout fired.
    decisions = {"Move"};
    log.clear();
    EXPECT_TRUE(runUntil([&] { return runner->currentState() == "Move"; }, 120));
    EXPECT_EQ(log, (Lines{"enter Decide", "decided Move", "enter Move"}));
}

TEST_F(GraphRunnerTest, APooledObjectComesBackIdle) {
    runner->start();
    decisions = {"Move"};
    runner->sendEvent("AI_Start");
    log.clear();
    // Deactivating stops the graph through the exit action of its current state, so whatever Move
    // started is ended.
    bot->setActive(false);  // returned to its pool mid-walk
    EXPECT_EQ(log, Lines{"exit Move"});
    EXPECT_EQ(runner->lastResult(), GraphResult::Interrupted);
    bot->setActive(true);
    // Reactivating does not resume or restart the graph; the frames give it the chance to do so
    // wrongly.
    step(90);
    EXPECT_FALSE(runner->running());  // waits for the next start
    EXPECT_FALSE(runner->sendEvent("AI_Start"));
}

TEST_F(GraphRunnerTest, ActionsThatStopRestartOrThrow) {
    struct Case {
        const char* name;
        std::function<void(DecisionGraph&)> build;
        Lines expected;
        const char* state;
        size_t faults;
    };
    // In the first row the exit of A stops the graph, so B is never entered and no state remains.
    // In the second, B starts the graph over, and the single "enter A" is that second entry. A
    // throw counts as one fault, but the move to B still goes through.
    const Case cases[] = {
        {"an exit action that stops the graph has the last word",
         [](DecisionGraph& g) {
             g.state("A", {}, [](GraphRunner& r) { r.stop(GraphResult::Failure); }).state("B");
             g.on("A", "Go", "B");
         },
         {}, "", 0},
        {"an enter action that restarts the graph",
         [this](DecisionGraph& g) {
             g.state("A", trace("enter A")).state("B", [](GraphRunner& r) { r.start(); });
             g.on("A", "Go", "B");
         },
         {"enter A"}, "A", 0},
        {"a throwing action is logged and its transition completes",
         [this](DecisionGraph& g) {
             g.state("A", {}, [](GraphRunner&) { throw std::runtime_error("broken exit"); }).state("B", trace("enter B"));
             g.on("A", "Go", "B");
         },
         {"enter B"}, "B", 1},
        {"an endless chain is cut",
         [](DecisionGraph& g) {
             g.state("A", [](GraphRunner& r) { r.sendEvent("Go"); }).state("B", [](GraphRunner& r) { r.sendEvent("Go"); });
             g.on("A", "Go", "B").on("B", "Go", "A");
         },
         {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = std::make_shared<DecisionGraph>();
        c.build(*g);
        ASSERT_TRUE(runner->setGraph(g));
        const size_t faultsBefore = faultCount();
        // The endless row already runs into the limit here, since entering A sends "Go". For the
        // others, the log is cleared next so that only the effects of the "Go" below are compared.
        runner->start();
        log.clear();
        runner->sendEvent("Go");
        EXPECT_EQ(log, c.expected);
        // Null for the endless chain, where the state it is cut in depends on the limit and not on
        // the graph.
        if (c.state) {
            EXPECT_EQ(runner->currentState(), c.state);
        }
        EXPECT_EQ(faultCount() - faultsBefore, c.faults);
        // Leaves the runner stopped before the next row hands it another graph.
        runner->stop();
    }
    EXPECT_TRUE(logged(LogChannel::Error, "more than 64 transitions"));
    EXPECT_TRUE(logged(LogChannel::Fault, "broken exit"));
}

TEST_F(GraphRunnerTest, GraphsThatCannotBePlayedAreRefused) {
    struct Case {
        const char* name;
        std::function<void(DecisionGraph&)> build;
        const char* fault;
    };
    const Case cases[] = {
        {"no state", [](DecisionGraph&) {}, "no state"},
        {"unknown target", [](DecisionGraph& g) { g.state("A").on("A", "Go", "Nowhere"); }, "unknown state \"Nowhere\""},
        {"unknown source", [](DecisionGraph& g) { g.state("A").on("B", "Go", "A"); }, "unknown state \"B\""},
        {"duplicate state", [](DecisionGraph& g) { g.state("A").state("A"); }, "declared twice"},
        {"unknown start", [](DecisionGraph& g) { g.state("A").setStart("Z"); }, "start state \"Z\""},
        {"bad timeout", [](DecisionGraph& g) { g.state("A").after("A", -1.f, "A"); }, "not a duration"},
        {"any-state target", [](DecisionGraph& g) { g.state("A").onAny("Go", "Z"); }, "unknown state \"Z\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = std::make_shared<DecisionGraph>();
        c.build(*g);
        // check returns the fault as text. The runner must refuse the same graph that check
        // complains about.
        EXPECT_NE(g->check().find(c.fault), std::string::npos) << g->check();
        EXPECT_FALSE(runner->setGraph(g));
        // The fixture had set a playable graph. A refused one leaves the runner with none instead
        // of keeping the earlier graph, so start fails and logs "no graph".
        EXPECT_FALSE(runner->start());
        EXPECT_FALSE(runner->running());
    }
    EXPECT_TRUE(logged(LogChannel::Error, "GraphRunner / Start / AI_0 / no graph"));
}

}  // namespace
}  // namespace engine
