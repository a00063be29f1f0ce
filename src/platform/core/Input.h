#pragma once
// Keyboard-style input for the frame: keys held, pressed this frame, released this frame.
// The desktop front end and tests feed it; the frame loop clears the per-frame edges at the
// end of each frame. Touch sticks and buttons come from the controls layer on top of this.

#include <set>

namespace engine {

enum class Key { Escape, Back = Escape, F1, Space, Enter, Up, Down, Left, Right, W, A, S, D, Q, E, Shift };

class Input {
public:
    void press(Key k);    // goes down now: down this frame, held until release
    void release(Key k);
    bool getKey(Key k) const { return held_.count(k) > 0; }
    bool getKeyDown(Key k) const { return down_.count(k) > 0; }
    bool getKeyUp(Key k) const { return up_.count(k) > 0; }
    void endFrame();

private:
    std::set<Key> held_, down_, up_;
};

}  // namespace engine
