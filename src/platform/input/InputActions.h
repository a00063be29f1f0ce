#pragma once
// The game's action set: two buttons (Action1, Action2) and a two-axis Direction. Devices feed
// it as sources (the keyboard, each on-screen button, the on-screen stick); readers see one
// action set whichever device drives it.
//
//   button: held while any source holds it; pressed / released this frame on the frame in which
//           the combined state went up / down (both can be true: a tap inside one frame).
//   direction: the value of the source that became active last and still is; active while any
//           source gives a non-zero value.
//
// A change made before the LateUpdate hooks of a frame is seen during that frame; the frame
// edges are cleared after the last LateUpdate hook, so a change made later (end of frame,
// destruction, between frames) is seen during the next frame.
//
// Gate: setEnabled(false) (touch controls off: pause, reset) releases every source at once
// (released edges for held buttons, direction inactive) and drops every feed until it is
// enabled again.
//
// The keyboard source is built in: each frame (FrameStart, after other FrameStart hooks) the
// arrows and W A S D give the direction, Space holds Action2 and E holds Action1.
//
// Lifetime: a service of its Engine (InputActions::of installs it on first use). A source id is
// a plain number; removing a source releases what it held.

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace engine {

class Engine;

enum class ActionButton : uint8_t { Action1, Action2 };

class ButtonAction {
public:
    bool isPressed() const { return !holders_.empty(); }
    bool wasPressedThisFrame() const { return pressedThisFrame_; }
    bool wasReleasedThisFrame() const { return releasedThisFrame_; }

private:
    friend class InputActions;
    std::vector<uint32_t> holders_;  // source ids, each at most once
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
};

class DirectionAction {
public:
    bool active() const { return !entries_.empty(); }
    // Zero when inactive; each axis in [-1, 1].
    Vec2 value() const { return entries_.empty() ? Vec2{0.f, 0.f} : entries_.back().value; }

private:
    friend class InputActions;
    struct Entry {
        uint32_t source;
        Vec2 value;
    };
    std::vector<Entry> entries_;  // active sources, oldest activation first
};

class InputActions {
public:
    explicit InputActions(Engine& engine);
    ~InputActions();
    InputActions(const InputActions&) = delete;
    InputActions& operator=(const InputActions&) = delete;

    static InputActions& of(Engine& engine);

    const ButtonAction& button(ActionButton b) const { return buttons_[index(b)]; }
    const ButtonAction& action1() const { return buttons_[0]; }
    const ButtonAction& action2() const { return buttons_[1]; }
    const DirectionAction& direction() const { return direction_; }

    // ---- feeding ----
    uint32_t addSource();
    // Releases what the source holds; the id is not reused.
    void removeSource(uint32_t source);
    void setButton(uint32_t source, ActionButton b, bool held);
    // A zero (or non-finite) value makes the source inactive; each axis is clamped to [-1, 1].
    void setDirection(uint32_t source, Vec2 value);
    // Releases every button the source holds and its direction.
    void releaseSource(uint32_t source);

    // ---- gate ----
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Raised after the gate changes (on-screen controls drop their pointers when it closes).
    Event<bool>& onEnabledChanged() { return enabledChanged_; }

    uint32_t keyboardSource() const { return keyboard_; }

private:
    static size_t index(ActionButton b) { return static_cast<size_t>(b); }
    void releaseAll();
    void clearEdges();
    void readKeyboard();

    Engine& engine_;
    ButtonAction buttons_[2];
    DirectionAction direction_;
    uint32_t nextSource_ = 1;
    uint32_t keyboard_ = 0;
    bool enabled_ = true;
    Event<bool> enabledChanged_;
    ListenerId keyboardHook_ = 0;
    ListenerId clearHook_ = 0;
};

}  // namespace engine
