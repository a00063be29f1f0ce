#pragma once
// The desktop window: SDL2 video with an OpenGL 3.3 core context made current on the calling
// (main) thread. Sizes are in pixels of the drawable (what OpenGL draws into); the window's
// own size can differ on high-density screens, and pointer positions are scaled by the ratio.
//
// Lifetime: open() initialises SDL's video and makes the window; the destructor deletes the
// context and the window and shuts the video part down again. One window at a time.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Duvuzev";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests draw into a window nobody looks at
    std::string videoDriver;  // SDL's video driver(s) to use; empty: the real ones a display is named for
};

// The SDL video drivers the window may open on, as SDL's comma-separated list: the ones asked
// for (a setting, else SDL_VIDEODRIVER) as they are; otherwise x11 and wayland where DISPLAY or
// WAYLAND_DISPLAY names a display. Empty when nothing is asked and no display is named: SDL
// would fall back to its "offscreen" driver and draw a window nobody sees.
std::string videoDriversToTry(std::string_view asked, const char* sdlVideoDriverEnv, const char* displayEnv,
                              const char* waylandDisplayEnv);

class Window {
public:
    // nullptr and `error` set when there is no display or no OpenGL 3.3 core context.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels OpenGL draws into.
    Vec2 drawableSize() const;
    // The window's size in its own (pointer) units.
    Vec2 windowSize() const;
    void swap();
    uint32_t id() const;
    SDL_Window* handle() const { return window_; }
    // "4.5 (Core Profile) Mesa ..." and the renderer's name, for the log.
    std::string describeContext() const;

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;  // SDL_GLContext
};

}  // namespace engine
