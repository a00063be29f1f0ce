/*
 * Merges numbered sources, the keyboard among them, into two buttons and one direction. Feeds go
 * through setButton() and setDirection(), which edit the list of sources now holding each action;
 * an empty list means inactive, and button edges are set when a list becomes empty or stops being
 * so. The hooks added by of() run readKeyboard() late in FrameStart and clearEdges() late in
 * LateUpdate, so an edge lasts while the frame's readers run.
 */
#include "platform/input/InputActions.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

namespace {

// The keyboard is read after every other FrameStart hook, so a front end that turns its key
// events into engine keys in that phase is seen in the same frame.
constexpr int kKeyboardOrder = 1000;
// After every other LateUpdate hook: the frame's readers have all run.
constexpr int kClearOrder = INT_MAX;

template <class V, class T>
bool eraseValue(V& v, const T& x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}

}  // namespace

InputActions::InputActions(Engine& engine) : engine_(engine) { keyboard_ = addSource(); }

InputActions::~InputActions() {
    // The hooks hold a reference to this object, so they must go with it; engine_ is touched only
    // while it is still the current engine.
    if (Engine::hasCurrent() && &Engine::current() == &engine_) {
        if (keyboardHook_) engine_.removeFrameHook(keyboardHook_);
        if (clearHook_) engine_.removeFrameHook(clearHook_);
    }
}

InputActions& InputActions::of(Engine& engine) {
    if (InputActions* a = engine.findService<InputActions>()) return *a;
    InputActions& a = engine.addService<InputActions>(engine);
    a.keyboardHook_ = engine.addFrameHook(FramePhase::FrameStart, [&a] { a.readKeyboard(); }, kKeyboardOrder);
    a.clearHook_ = engine.addFrameHook(FramePhase::LateUpdate, [&a] { a.clearEdges(); }, kClearOrder);
    return a;
}

uint32_t InputActions::addSource() { return nextSource_++; }

void InputActions::removeSource(uint32_t source) { releaseSource(source); }

void InputActions::setButton(uint32_t source, ActionButton b, bool held) {
    // A closed gate drops presses only; a release still passes.
    if (!enabled_ && held) return;
    ButtonAction& button = buttons_[index(b)];
    bool was = button.isPressed();
    if (held) {
        // A second entry for one source would outlive its release, since eraseValue() removes a
        // single match.
        if (std::find(button.holders_.begin(), button.holders_.end(), source) == button.holders_.end())
            button.holders_.push_back(source);
    } else {
        eraseValue(button.holders_, source);
    }
    bool now = button.isPressed();
    // Edges follow the combined state: with sources 1 and 2 holding, releasing 1 leaves 2 and sets
    // no edge; releasing 2 then sets the released one.
    if (!was && now) button.pressedThisFrame_ = true;
    if (was && !now) button.releasedThisFrame_ = true;
}

void InputActions::setDirection(uint32_t source, Vec2 value) {
    auto& entries = direction_.entries_;
    auto it = std::find_if(entries.begin(), entries.end(), [source](const auto& e) { return e.source == source; });
    bool finite = std::isfinite(value.x) && std::isfinite(value.y);
    bool zero = !finite || (value.x == 0.f && value.y == 0.f);
    if (zero || !enabled_) {
        // Erasing the newest entry hands the direction back to the one before it, so keys still
        // held take over when a later stick is let go.
        if (it != entries.end()) entries.erase(it);
        return;
    }
    value = glm::clamp(value, Vec2{-1.f, -1.f}, Vec2{1.f, 1.f});
    if (it != entries.end()) it->value = value;  // keeps its place: still the same activation
    else entries.push_back({source, value});
}

void InputActions::releaseSource(uint32_t source) {
    setButton(source, ActionButton::Action1, false);
    setButton(source, ActionButton::Action2, false);
    setDirection(source, {0.f, 0.f});
}

void InputActions::releaseAll() {
    for (ButtonAction& b : buttons_) {
        if (b.isPressed()) b.releasedThisFrame_ = true;
        b.holders_.clear();
    }
    direction_.entries_.clear();
}

void InputActions::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) releaseAll();
    // Raised last, so listeners find the new gate state and, after a closing, everything already
    // released.
    enabledChanged_.invoke(enabled);
}

void InputActions::clearEdges() {
    for (ButtonAction& b : buttons_) b.pressedThisFrame_ = b.releasedThisFrame_ = false;
}

void InputActions::readKeyboard() {
    const Input& in = engine_.input();
    // Each side counts once: Right and D together give 1, Right and A cancel to 0.
    auto axis = [&in](Key plusA, Key plusB, Key minusA, Key minusB) {
        float v = 0.f;
        if (in.getKey(plusA) || in.getKey(plusB)) v += 1.f;
        if (in.getKey(minusA) || in.getKey(minusB)) v -= 1.f;
        return v;
    };
    Vec2 dir{axis(Key::Right, Key::D, Key::Left, Key::A), axis(Key::Up, Key::W, Key::Down, Key::S)};
    // A diagonal is as fast as a straight run.
    setDirection(keyboard_, safeNormalize(dir));
    setButton(keyboard_, ActionButton::Action1, in.getKey(Key::E));
    setButton(keyboard_, ActionButton::Action2, in.getKey(Key::Space));
}

}  // namespace engine
