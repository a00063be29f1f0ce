#include "platform/graph/DecisionGraph.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

DecisionGraph::State* DecisionGraph::findState(std::string_view name) {
    for (State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

int DecisionGraph::find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

DecisionGraph& DecisionGraph::state(std::string name, Action onEnter, Action onExit) {
    if (findState(name) && buildFault_.empty()) buildFault_ = fmt::format("state \"{}\" is declared twice", name);
    if (states_.empty() && start_.empty()) start_ = name;
    states_.push_back(State{std::move(name), std::move(onEnter), std::move(onExit), {}, -1.f, {}});
    return *this;
}

DecisionGraph& DecisionGraph::setStart(std::string name) {
    start_ = std::move(name);
    return *this;
}

DecisionGraph& DecisionGraph::on(std::string_view from, std::string event, std::string to) {
    if (State* s = findState(from)) {
        s->transitions.push_back({std::move(event), std::move(to)});
    } else if (buildFault_.empty()) {
        buildFault_ = fmt::format("transition on \"{}\" from unknown state \"{}\"", event, from);
    }
    return *this;
}

DecisionGraph& DecisionGraph::onAny(std::string event, std::string to) {
    anyState_.push_back({std::move(event), std::move(to)});
    return *this;
}

DecisionGraph& DecisionGraph::after(std::string_view from, float seconds, std::string to) {
    State* s = findState(from);
    if (!s) {
        if (buildFault_.empty()) buildFault_ = fmt::format("timeout from unknown state \"{}\"", from);
    } else if (!std::isfinite(seconds) || seconds < 0.f) {
        if (buildFault_.empty()) buildFault_ = fmt::format("timeout of state \"{}\" is not a duration", from);
    } else {
        s->timeout = seconds;
        s->timeoutTarget = std::move(to);
    }
    return *this;
}

std::string DecisionGraph::check() const {
    if (!buildFault_.empty()) return buildFault_;
    if (states_.empty()) return "no state";
    if (find(start_) < 0) return fmt::format("start state \"{}\" is unknown", start_);
    for (const State& s : states_) {
        for (const Transition& t : s.transitions)
            if (find(t.target) < 0)
                return fmt::format("\"{}\" in state \"{}\" leads to unknown state \"{}\"", t.event, s.name, t.target);
        if (s.timeout >= 0.f && find(s.timeoutTarget) < 0)
            return fmt::format("timeout of state \"{}\" leads to unknown state \"{}\"", s.name, s.timeoutTarget);
    }
    for (const Transition& t : anyState_)
        if (find(t.target) < 0) return fmt::format("\"{}\" from any state leads to unknown state \"{}\"", t.event, t.target);
    return {};
}

int DecisionGraph::targetOf(int from, std::string_view event) const {
    if (from >= 0 && from < stateCount())
        for (const Transition& t : at(from).transitions)
            if (t.event == event) return find(t.target);
    for (const Transition& t : anyState_)
        if (t.event == event) return find(t.target);
    return -1;
}

std::string_view DecisionGraph::handledEvent(std::string_view event) const {
    for (const State& s : states_)
        for (const Transition& t : s.transitions)
            if (t.event == event) return t.event;
    for (const Transition& t : anyState_)
        if (t.event == event) return t.event;
    return {};
}

}  // namespace engine
