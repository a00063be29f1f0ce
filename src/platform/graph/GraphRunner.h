#pragma once
// Plays one DecisionGraph on an object (a bot's decision graph): start, stop, send a named event.
//
// Rules:
//   - Nothing runs until start(): enabling the object does not start the graph. start() enters
//     the start state (a running graph is first left through its current state's exit action).
//   - sendEvent() follows the current state's transition for that event, else an any-state one,
//     else nothing happens. Events sent by actions (from enter or exit, or from a callback run
//     inside one) wait until the running transition has finished, then go in the order sent:
//     each transition runs to its end before the next one starts.
//   - A transition runs the exit action of the state left, then the enter action of the state
//     entered. During an exit action the runner is between states (currentState() is empty).
//   - A state's timeout is counted in game time by the runner's own frame update, from the
//     entry into the state; re-entering the state starts it again.
//   - stop(result) leaves the current state through its exit action, drops waiting events and
//     records the result. Disabling or destroying the object stops the graph as Interrupted, so
//     a pooled object comes back idle and waits for the next start().
//   - Bounded work: one dispatch follows at most kMaxTransitionsPerDispatch transitions; an
//     endless chain (two states that send each other's event on entry) is cut, logged, and the
//     waiting events are dropped. An action that throws is logged as a fault; the transition
//     it belongs to still completes.
// Lifetime: a component; the graph is shared and read-only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graph/DecisionGraph.h"

namespace engine {

enum class GraphResult { None, Success, Failure, Interrupted };

class GraphRunner : public Component {
public:
    static constexpr int kMaxTransitionsPerDispatch = 64;

    // Refused (logged, false) when the graph does not pass check(); a running graph is stopped
    // first (Interrupted) in either case.
    bool setGraph(std::shared_ptr<const DecisionGraph> graph);
    const DecisionGraph* graph() const { return graph_.get(); }

    // False (logged) without a playable graph.
    bool start();
    // Does nothing when the graph is not running.
    void stop(GraphResult result = GraphResult::Success);
    // Ignored while the graph is not running. True when the event was taken (now or queued).
    bool sendEvent(std::string_view event);

    bool running() const { return running_; }
    // The state the graph is in; empty while stopped or between states.
    std::string_view currentState() const;
    // Seconds of game time spent in the current state.
    float stateTime() const { return stateTime_; }
    // How the last run ended; None while running or before the first stop.
    GraphResult lastResult() const { return result_; }

    void onUpdate() override;
    void onDisable() override { stop(GraphResult::Interrupted); }

private:
    void enter(int state);
    void leave();
    void transitionTo(int state);
    void pump();
    void run(const DecisionGraph::State& state, bool entering);

    std::shared_ptr<const DecisionGraph> graph_;
    bool running_ = false;
    bool pumping_ = false;
    int current_ = -1;
    float stateTime_ = 0.f;
    uint64_t epoch_ = 0;  // moves at every start and stop, so an action's nested start or stop wins
    GraphResult result_ = GraphResult::None;
    // Waiting events from queueHead_ on; a list rather than a deque, whose blocks come and go
    // as events pass through it (a bot's graph sends several a second). Each is the graph's own
    // name of the event (DecisionGraph::handledEvent), so queueing one copies no name; one that
    // no transition takes waits as a view without data and is passed over in its turn.
    static constexpr size_t kQueueRoom = 8;  // made when a graph is set: more never wait at once
    std::vector<std::string_view> queue_;
    size_t queueHead_ = 0;
    void dropQueue();
};

}  // namespace engine
