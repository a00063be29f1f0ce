#include "platform/graph/GraphRunner.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace engine {

bool GraphRunner::setGraph(std::shared_ptr<const DecisionGraph> graph) {
    stop(GraphResult::Interrupted);
    if (!graph) {
        graph_.reset();
        return true;
    }
    if (const std::string fault = graph->check(); !fault.empty()) {
        engine().log().error(fmt::format("GraphRunner / SetGraph / {} / {}", gameObject().name(), fault));
        graph_.reset();
        return false;
    }
    graph_ = std::move(graph);
    queue_.reserve(kQueueRoom);
    return true;
}

std::string_view GraphRunner::currentState() const {
    if (!running_ || !graph_ || current_ < 0) return {};
    return graph_->at(current_).name;
}

bool GraphRunner::start() {
    if (running_) {
        ++epoch_;
        leave();
    }
    // Read after the exit action: it may have replaced the graph.
    if (!graph_) {
        engine().log().error(fmt::format("GraphRunner / Start / {} / no graph", gameObject().name()));
        running_ = false;
        return false;
    }
    running_ = true;
    ++epoch_;
    dropQueue();
    result_ = GraphResult::None;
    enter(graph_->startIndex());
    pump();
    return true;
}

void GraphRunner::stop(GraphResult result) {
    if (!running_) return;
    running_ = false;
    ++epoch_;
    dropQueue();
    result_ = result;
    leave();
}

bool GraphRunner::sendEvent(std::string_view event) {
    if (!running_) return false;
    queue_.push_back(graph_ ? graph_->handledEvent(event) : std::string_view{});
    pump();
    return true;
}

void GraphRunner::onUpdate() {
    if (!running_ || current_ < 0 || !graph_) return;
    stateTime_ += static_cast<float>(engine().time().deltaTime);
    const DecisionGraph::State& s = graph_->at(current_);
    if (s.timeout < 0.f || stateTime_ < s.timeout) return;
    const std::shared_ptr<const DecisionGraph> keep = graph_;
    // Counts as a dispatch of its own: the events its actions send follow it.
    pumping_ = true;
    transitionTo(keep->find(s.timeoutTarget));
    pumping_ = false;
    pump();
}

void GraphRunner::run(const DecisionGraph::State& state, bool entering) {
    const DecisionGraph::Action& action = entering ? state.onEnter : state.onExit;
    if (!action) return;
    try {
        action(*this);
    } catch (...) {
        engine().log().fault(fmt::format("GraphRunner {} of state \"{}\" on '{}'", entering ? "onEnter" : "onExit",
                                         state.name, gameObject().name()),
                             describeCurrentException());
    }
}

void GraphRunner::enter(int state) {
    current_ = state;
    stateTime_ = 0.f;
    if (!graph_ || state < 0) return;
    const std::shared_ptr<const DecisionGraph> keep = graph_;  // an action may replace the graph
    run(keep->at(state), true);
}

void GraphRunner::leave() {
    const int state = current_;
    current_ = -1;
    stateTime_ = 0.f;
    if (!graph_ || state < 0) return;
    const std::shared_ptr<const DecisionGraph> keep = graph_;
    run(keep->at(state), false);
}

void GraphRunner::transitionTo(int state) {
    if (state < 0) return;
    const uint64_t epoch = epoch_;
    leave();
    // An exit action that stopped or restarted the graph has the last word.
    if (epoch != epoch_ || !running_) return;
    enter(state);
}

void GraphRunner::dropQueue() {
    queue_.clear();
    queueHead_ = 0;
}

void GraphRunner::pump() {
    if (pumping_) return;
    pumping_ = true;
    int transitions = 0;
    while (running_ && queueHead_ < queue_.size() && graph_) {
        const std::string_view event = queue_[queueHead_++];
        if (queueHead_ == queue_.size()) dropQueue();  // drained: the list's room is kept
        const int target = event.data() ? graph_->targetOf(current_, event) : -1;
        if (target < 0) continue;
        if (++transitions > kMaxTransitionsPerDispatch) {
            engine().log().error(fmt::format("GraphRunner / SendEvent / {} / more than {} transitions in one dispatch "
                                             "at \"{}\"; {} waiting events dropped",
                                             gameObject().name(), kMaxTransitionsPerDispatch, event, queue_.size() - queueHead_ + 1));
            dropQueue();
            break;
        }
            transitionTo(target);
    }
    pumping_ = false;
}

}  // namespace engine
