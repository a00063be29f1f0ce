/*
 * Sorts SDL events into three streams: pointer moves and presses for PointerInput, key presses for
 * the engine's Input, and focus, pause and quit for the engine itself. handle() is the entry point
 * and passes keys on to key(). While editing_ holds a field, keys and typed text change editText_
 * instead of reaching the game, until endEdit() closes the edit. Positions are turned into
 * drawable pixels with y counted upwards before they are passed on or kept.
 */
#include "platform/window/WindowInput.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/ui/PointerInput.h"
#include "platform/window/Window.h"

namespace engine {

namespace {

// Finger ids are handed out from nextFinger_, which starts at 1, so 0 stays the mouse's own.
constexpr int kMousePointer = 0;

// Keys that mean the same fold into one Key, such as Return and keypad Enter. An unlisted key
// gives nullopt, which key() ignores.
std::optional<Key> mapKey(int k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_F1: return Key::F1;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_q: return Key::Q;
        case SDLK_e: return Key::E;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        default: return std::nullopt;
    }
}

// letGo() releases exactly these, so a Key added to mapKey() belongs here too; otherwise it would
// stay held after the window loses focus.
constexpr Key kAllKeys[] = {Key::Escape, Key::F1, Key::Space, Key::Enter, Key::Up, Key::Down, Key::Left, Key::Right,
                            Key::W,      Key::A,  Key::S,     Key::D,     Key::Q,  Key::E,    Key::Shift};

// Drops the last UTF-8 code point of `s`.
void popCodePoint(std::string& s) {
    // Continuation bytes have the form 10xxxxxx, so popping goes on until a byte of another form
    // is gone. For "é" (C3 A9), A9 & C0 is 80 and the loop continues; C3 & C0 is C0 and it stops.
    // An empty string stays empty.
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

WindowInput::WindowInput(Engine& engine, Window& window) : engine_(engine), window_(window) {
    // Touches come as touches; the mouse events SDL would make of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Gives the engine a size before the first event; after that, a size-changed event refreshes
    // it.
    updateScreen();
}

void WindowInput::updateScreen() {
    const Vec2 size = window_.drawableSize();
    Screen& s = engine_.screen();
    s.width = static_cast<int>(size.x);
    s.height = static_cast<int>(size.y);
    // A desktop window has no notch or rounded corners: the whole window is safe.
    s.safeArea = Rect{0.f, 0.f, size.x, size.y};
}

// Mouse events come in window units from the top-left, which on a high-DPI display are not
// drawable pixels. With a window of 800x600 and a drawable of 1600x1200, k is 2 and (100, 50)
// becomes (200, 1100). A window side of zero falls back to a scale of 1 rather than dividing by
// zero.
Vec2 WindowInput::toScreen(float windowX, float windowY) const {
    const Vec2 drawable = window_.drawableSize();
    const Vec2 win = window_.windowSize();
    const Vec2 k{win.x > 0.f ? drawable.x / win.x : 1.f, win.y > 0.f ? drawable.y / win.y : 1.f};
    return {windowX * k.x, drawable.y - windowY * k.y};
}

void WindowInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: engine_.quit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: updateScreen(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.sendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Pointers and keys are let go before the focus message, so its receivers no
                    // longer find them held.
                    letGo();
                    engine_.sendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // minimized_ pairs the messages: one pause, then one resume. SDL also reports
                    // RESTORED when a maximised window returns to normal size, and that must not
                    // send a resume without a pause.
                    if (!minimized_) engine_.sendApplicationPause(true);
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (minimized_) engine_.sendApplicationPause(false);
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_LEAVE: mouse_.reset(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped for play, where a held key is one press, but kept while
            // editing so that a held Backspace goes on deleting.
            if (e.key.repeat == 0 || editing_) key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            if (editing_) editText_ += e.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            PointerInput::of(engine_).move(kMousePointer, *mouse_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouse_ = p;
            if (e.type == SDL_MOUSEBUTTONUP) {
                PointerInput::of(engine_).up(kMousePointer, p);
                break;
            }
            Selectable* s = PointerInput::of(engine_).down(kMousePointer, p);
            // A press that hits nothing, or something other than a text field, leaves field null,
            // so the next line submits the open edit. Pressing the field already being edited
            // changes nothing, and pressing another submits the first before opening the second.
            auto* field = dynamic_cast<InputField*>(s);
            if (editing_ && editing_.get() != field) endEdit(true);
            if (field) beginEdit(field);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 size = window_.drawableSize();
            // Finger positions run from 0 to 1 from the top-left. On a 1600x1200 drawable, (0.25,
            // 0.25) becomes (400, 900).
            const Vec2 p{e.tfinger.x * size.x, (1.f - e.tfinger.y) * size.y};
            auto& pointers = PointerInput::of(engine_);
            if (e.type == SDL_FINGERDOWN) {
                // Each touch gets a fresh pointer id, even when SDL reuses its finger id.
                const int id = nextFinger_++;
                fingers_[e.tfinger.fingerId] = id;
                pointers.down(id, p);
                break;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger forgotten by letGo() is ignored until it touches down again.
            if (it == fingers_.end()) break;
            if (e.type == SDL_FINGERMOTION) {
                pointers.move(it->second, p);
            } else {
                pointers.up(it->second, p);
                fingers_.erase(it);
            }
            break;
        }
        default: break;
    }
}

void WindowInput::key(int sdlKey, bool down) {
    if (editing_) {
        if (!down) return;
        if (sdlKey == SDLK_RETURN || sdlKey == SDLK_KP_ENTER) endEdit(true);
        else if (sdlKey == SDLK_ESCAPE) endEdit(false);
        else if (sdlKey == SDLK_BACKSPACE) popCodePoint(editText_);
        return;  // typing is not play
    }
    auto k = mapKey(sdlKey);
    if (!k) return;
    if (down) engine_.input().press(*k);
    else engine_.input().release(*k);
}

void WindowInput::beginEdit(InputField* field) {
    if (editing_.get() == field) return;
    editing_ = Ref<InputField>(field);
    // Typing changes this copy, so giving up with Escape leaves the field's own text as it was.
    editText_ = field->text();
    SDL_StartTextInput();
}

void WindowInput::endEdit(bool submit) {
    InputField* field = editing_.get();
    // Emptied before submit(), so whatever that sets off finds no edit under way. editText_ is
    // cleared last because submit() still needs it.
    editing_ = Ref<InputField>();
    SDL_StopTextInput();
    if (submit && field) field->submit(editText_);
    editText_.clear();
}

// Clearing fingers_ makes later moves and lifts of those touches count for nothing. An open text
// edit is not ended here.
void WindowInput::letGo() {
    PointerInput::of(engine_).cancelAll();
    fingers_.clear();
    for (Key k : kAllKeys) engine_.input().release(k);
}

}  // namespace engine
