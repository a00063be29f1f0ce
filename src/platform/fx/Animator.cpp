/*
 * Keeps an animator's declared parameters and layers and records what was set or played on them.
 * The typed setters and getters all go through param, which matches name and kind and logs an
 * error on a mismatch, so a failed set changes nothing and a failed get gives zero or false. play
 * validates the layer and the state before it writes, and the layer getters read back what it
 * stored.
 */
#include "platform/fx/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace engine {

namespace {
// Returned by reference when a layer does not exist, so it has to outlive the call.
const std::string kNoState;

const char* kindName(AnimatorParameterKind k) {
    switch (k) {
        case AnimatorParameterKind::Bool: return "bool";
        case AnimatorParameterKind::Int: return "int";
        case AnimatorParameterKind::Float: return "float";
        case AnimatorParameterKind::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// Declaring a name again changes its kind in place and leaves its stored values. That keeps one
// entry per name, which the first-match lookup in param relies on.
void Animator::addParameter(std::string name, AnimatorParameterKind kind) {
    for (Parameter& p : params_) {
        if (p.name == name) {
            p.kind = kind;
            return;
        }
    }
    params_.push_back({std::move(name), kind});
}

int Animator::addLayer(std::string name) {
    layers_.push_back({std::move(name)});
    return static_cast<int>(layers_.size()) - 1;
}

// Missing layers are made on the way: on an empty animator, index 2 creates "Base Layer", "Layer"
// and "Layer", then adds the state to the last. A negative index is ignored without an error line.
void Animator::addState(int layerIndex, std::string name) {
    while (layerIndex >= static_cast<int>(layers_.size())) addLayer(layers_.empty() ? "Base Layer" : "Layer");
    if (layerIndex < 0) return;
    layers_[static_cast<size_t>(layerIndex)].states.push_back(std::move(name));
}

void Animator::report(const char* op, std::string_view name, std::string_view what) const {
    engine::log().error(fmt::format("Animator / {} / {} \"{}\" on {}", op, what, name, gameObject().name()));
}

// The pointer leads into params_, so it holds only until the next addParameter, which may move the
// entries.
const Animator::Parameter* Animator::param(std::string_view name, AnimatorParameterKind kind, const char* op) const {
    for (const Parameter& p : params_) {
        if (p.name != name) continue;
        if (p.kind != kind) {
            report(op, name, fmt::format("parameter is a {}, not a {}:", kindName(p.kind), kindName(kind)));
            return nullptr;
        }
        return &p;
    }
    report(op, name, "no parameter");
    return nullptr;
}

Animator::Parameter* Animator::param(std::string_view name, AnimatorParameterKind kind, const char* op) {
    // Casting const away is valid here because this overload runs on a non-const animator, whose
    // entries are not const either.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->param(name, kind, op));
}

// Unlike param, a miss writes no error line, so this can probe for an optional parameter.
bool Animator::hasParameter(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(), [&](const Parameter& p) { return p.name == name; });
}

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = param(name, AnimatorParameterKind::Bool, "SetBool")) p->number = value ? 1.f : 0.f;
}
void Animator::setInteger(std::string_view name, int value) {
    // Ints have a field of their own, so a value such as 16777217, which a float would round,
    // comes back exact.
    if (Parameter* p = param(name, AnimatorParameterKind::Int, "SetInteger")) p->integer = value;
}
void Animator::setFloat(std::string_view name, float value) {
    if (Parameter* p = param(name, AnimatorParameterKind::Float, "SetFloat")) p->number = value;
}
void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = param(name, AnimatorParameterKind::Trigger, "SetTrigger")) p->number = 1.f;
}
void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = param(name, AnimatorParameterKind::Trigger, "ResetTrigger")) p->number = 0.f;
}
bool Animator::getBool(std::string_view name) const {
    const Parameter* p = param(name, AnimatorParameterKind::Bool, "GetBool");
    return p && p->number != 0.f;
}
int Animator::getInteger(std::string_view name) const {
    const Parameter* p = param(name, AnimatorParameterKind::Int, "GetInteger");
    return p ? p->integer : 0;
}
float Animator::getFloat(std::string_view name) const {
    const Parameter* p = param(name, AnimatorParameterKind::Float, "GetFloat");
    return p ? p->number : 0.f;
}
bool Animator::isTriggerSet(std::string_view name) const {
    const Parameter* p = param(name, AnimatorParameterKind::Trigger, "IsTriggerSet");
    return p && p->number != 0.f;
}
// A trigger is a flag, not a count: after two setTrigger calls the first consume returns true and
// the next false. Finding it unset is no error; finding it undeclared is logged.
bool Animator::consumeTrigger(std::string_view name) {
    Parameter* p = param(name, AnimatorParameterKind::Trigger, "ConsumeTrigger");
    if (!p || p->number == 0.f) return false;
    p->number = 0.f;
    return true;
}

void Animator::play(std::string_view state, int layerIndex, float normalizedTime) {
    const auto has = [&](const Layer& l) { return std::find(l.states.begin(), l.states.end(), state) != l.states.end(); };
    // Any negative index means search, not just -1; the lowest layer holding the state wins.
    if (layerIndex < 0) {
        const auto it = std::find_if(layers_.begin(), layers_.end(), has);
        if (it == layers_.end()) {
            report("Play", state, "no state");
            return;
        }
        layerIndex = static_cast<int>(it - layers_.begin());
    }
    if (layerIndex >= static_cast<int>(layers_.size())) {
        report("Play", state, fmt::format("no layer {} for state", layerIndex));
        return;
    }
    Layer& l = layers_[static_cast<size_t>(layerIndex)];
    if (!has(l)) {
        report("Play", state, fmt::format("no state on layer {}:", layerIndex));
        return;
    }
    l.current = std::string(state);
    // NaN or infinity starts at 0; other values are stored as given, even outside 0 to 1.
    l.time = std::isfinite(normalizedTime) ? normalizedTime : 0.f;
    // Goes up even when the same state is played again, so a reader can tell a restart that leaves
    // state and time equal.
    ++l.plays;
}

// Gives nullptr for an index out of range without logging; the getters below turn that into an
// empty name or zero.
const Animator::Layer* Animator::layer(int index) const {
    if (index < 0 || index >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[static_cast<size_t>(index)];
}

const std::string& Animator::currentState(int index) const {
    const Layer* l = layer(index);
    return l ? l->current : kNoState;
}

float Animator::normalizedTime(int index) const {
    const Layer* l = layer(index);
    return l ? l->time : 0.f;
}

int Animator::playCount(int index) const {
    const Layer* l = layer(index);
    return l ? l->plays : 0;
}

}  // namespace engine
