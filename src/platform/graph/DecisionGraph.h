#pragma once
// A decision graph as an asset: named states, each with an enter and an exit action, and the
// transitions between them. A transition fires on a named event sent to the runner, from one
// state or from any state, or when a state has lasted a set number of seconds. The graph calls
// the game only through its actions; the actions receive the runner, so a branching step sends
// the event of the branch it chose from its enter action.
//
// Built once (by code or a loader), then shared read-only by every runner that plays it.
// Lifetime: plain value; runners hold it by shared_ptr<const DecisionGraph>.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GraphRunner;

class DecisionGraph {
public:
    using Action = std::function<void(GraphRunner&)>;

    struct Transition {
        std::string event;
        std::string target;
    };
    struct State {
        std::string name;
        Action onEnter;
        Action onExit;
        std::vector<Transition> transitions;  // tried in the order added
        float timeout = -1.f;                 // seconds in the state; below 0: none
        std::string timeoutTarget;
    };

    // Adds a state. The first state added is the start state unless setStart names another.
    DecisionGraph& state(std::string name, Action onEnter = {}, Action onExit = {});
    DecisionGraph& setStart(std::string name);
    // `event` in state `from` goes to `to`.
    DecisionGraph& on(std::string_view from, std::string event, std::string to);
    // `event` in a state without its own transition for it goes to `to`.
    DecisionGraph& onAny(std::string event, std::string to);
    // After `seconds` of game time in `from` (counted from its entry), go to `to`.
    DecisionGraph& after(std::string_view from, float seconds, std::string to);

    // The first fault of the graph as a text (unknown or duplicate state, unknown target,
    // no state at all), or empty when it can be played.
    std::string check() const;

    int find(std::string_view name) const;  // -1 when unknown
    int startIndex() const { return find(start_); }
    const State& at(int index) const { return states_[static_cast<size_t>(index)]; }
    int stateCount() const { return static_cast<int>(states_.size()); }
    // The state that `event` leads to from state `from`, or -1 when the event is not handled there.
    int targetOf(int from, std::string_view event) const;
    // The graph's own copy of `event` when some transition takes it (valid for the graph's
    // life), else a view without data: a runner queues that instead of copying the name.
    std::string_view handledEvent(std::string_view event) const;

private:
    State* findState(std::string_view name);

    std::vector<State> states_;
    std::vector<Transition> anyState_;
    std::string start_;
    std::string buildFault_;  // a builder call that named an unknown state
};

}  // namespace engine
