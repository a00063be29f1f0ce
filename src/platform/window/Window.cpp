#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>

// The X, font, session-bus and software OpenGL libraries under SDL keep a few allocations until
// the process ends; the leak checker of sanitized builds (the game's and the tests') is told so
// here, where those libraries come in, rather than in every environment that runs them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11\nleak:libxcb\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libLLVM\nleak:libfontconfig\n"
           "leak:libdbus\nleak:libSDL2\nleak:libfreetype\n";
}
// Known and told: no table of them at every exit. The sanitizer runtime's watch of dynamic
// thread-local blocks (those of the libraries the OpenGL driver opens) takes a block that
// happens to start 16 bytes into a page for an old glibc layout and reads a bogus range from
// it, and the leak check at exit then crashes, now and then, in a test that passed; so that
// watch is off where those libraries come in.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:intercept_tls_get_addr=0"; }

namespace engine {

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool set(const char* env) { return env && *env; }

}  // namespace

std::string videoDriversToTry(std::string_view asked, const char* sdlVideoDriverEnv, const char* displayEnv,
                              const char* waylandDisplayEnv) {
    if (!asked.empty()) return std::string(asked);
    if (set(sdlVideoDriverEnv)) return sdlVideoDriverEnv;
    std::string drivers;
    if (set(displayEnv)) drivers = "x11";
    if (set(waylandDisplayEnv)) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    const std::string drivers = videoDriversToTry(options.videoDriver, std::getenv("SDL_VIDEODRIVER"),
                                                  std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (drivers.empty()) {
        setError(error, "no display: DISPLAY and WAYLAND_DISPLAY are not set");
        return nullptr;
    }
    // Only the drivers chosen: SDL's own fallback ends on a window drawn nowhere.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        setError(error, fmt::format("no display on the {} video driver ({})", drivers, SDL_GetError()));
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        setError(error, fmt::format("cannot open a window ({})", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        setError(error, fmt::format("no OpenGL 3.3 core context ({})", SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Without vsync (or where the display has none, as under a virtual frame buffer) the loop
    // paces itself to the target frame rate.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

uint32_t Window::id() const { return SDL_GetWindowID(window_); }

std::string Window::describeContext() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return fmt::format("OpenGL {} on {}", str(GL_VERSION), str(GL_RENDERER));
}

}  // namespace engine
