#pragma once
// Turns the window's events into the engine's input and application events:
//   mouse (left button) and touch   -> the pointer model (PointerInput), screen pixels from the
//                                      lower-left corner; the mouse is pointer 0, each finger
//                                      a pointer of its own from 1 on
//   keys                            -> engine::Input (the action set reads it: arrows/W A S D,
//                                      Space, E); Escape (and a back key) is the back key
//   a press on an InputField        -> text editing: typed text goes to the field, Enter (or a
//                                      press elsewhere) submits it, Escape gives it up
//   resize                          -> the engine's screen size and safe area (the whole window)
//   focus lost / gained             -> onApplicationFocus(false / true); held keys and pointers
//                                      are let go, as a phone does when the app loses the screen
//   minimised / restored            -> onApplicationPause(true / false)
//   close                           -> the orderly quit (Engine::quit)
// Everything is handled between frames, so a press is seen by the next frame.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"

typedef union SDL_Event SDL_Event;

namespace engine {

class Engine;
class Window;

class WindowInput {
public:
    WindowInput(Engine& engine, Window& window);

    void handle(const SDL_Event& event);
    // The engine's screen and safe area from the window's drawable size now.
    void updateScreen();

    // Where the mouse is (pixels from the lower-left), nothing when it is outside the window.
    std::optional<Vec2> mouse() const { return mouse_; }
    const InputField* editing() const { return editing_.get(); }
    const std::string& editText() const { return editText_; }

private:
    Vec2 toScreen(float windowX, float windowY) const;
    void key(int sdlKey, bool down);
    void beginEdit(InputField* field);
    void endEdit(bool submit);
    void letGo();

    Engine& engine_;
    Window& window_;
    std::optional<Vec2> mouse_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
    int nextFinger_ = 1;
    Ref<InputField> editing_;
    std::string editText_;
    bool minimized_ = false;
};

}  // namespace engine
