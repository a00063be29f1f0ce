#pragma once
// The desktop front end of an engine: one window, its renderers and its input, and the loop
// that runs the game in it. A frame pumps the window's events into the engine (WindowInput),
// steps the engine by the real time that passed, draws the scene and then the interface, and
// swaps. run() follows the wall clock at the engine's target frame rate until the engine quits
// (the window's close button takes the orderly quit path) or a limit is reached.
//
// Lifetime: open() makes the window and the renderers (the context stays current on this
// thread); the destructor frees them. The audio backend, once enabled, belongs to the engine's
// sound library and lives as long as the engine.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/window/FontLibrary.h"
#include "platform/window/FrameCapture.h"
#include "platform/window/Window.h"

namespace engine {

class Engine;
class Settings;
class SceneRenderer;
class UiRenderer;
class WindowInput;

// The window's size, mode and vsync from the settings ("window.*").
WindowOptions windowOptionsFromSettings(const Settings& settings);
// A font file and face from the settings `key` and `key`_face ("fonts.font_en").
FontFile fontFromSettings(const Settings& settings, const std::string& key);

class WindowLoop {
public:
    struct Stats {
        int64_t frames = 0;
        double meanMs = 0, p95Ms = 0, maxMs = 0;  // work of a frame: events, step, draw, swap
        double stepMs = 0, drawMs = 0;            // means of the two big parts
        size_t shapes = 0, elements = 0;          // drawn in the last frame
    };

    // nullptr and `error` set without a display or a usable OpenGL 3.3 context.
    static std::unique_ptr<WindowLoop> open(Engine& engine, const WindowOptions& options, std::string* error = nullptr);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Plays the engine's sound library on the audio device from now on; false (and the silent
    // backend stays) when there is none. Call before anything plays: voices playing on the
    // old backend are stopped.
    bool enableAudio(std::string* error = nullptr);

    Window& window() { return *window_; }
    FontLibrary& fonts() { return fonts_; }
    WindowInput& input() { return *input_; }

    void pumpEvents();
    // Draws the scene and the interface into the back buffer.
    void render();
    // One frame of `realDelta` seconds: events, step, draw, swap.
    void frame(double realDelta);
    void run(std::optional<int64_t> maxFrames, std::optional<double> maxSeconds);
    // Draws the current state again and reads it back (nothing is stepped or swapped).
    FrameCapture capture();

    Stats stats() const;

private:
    WindowLoop(Engine& engine, std::unique_ptr<Window> window);

    Engine& engine_;
    std::unique_ptr<Window> window_;
    FontLibrary fonts_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;

    static constexpr size_t kHistory = 1024;
    std::array<float, kHistory> frameMs_{};
    int64_t frames_ = 0;
    double stepTotalMs_ = 0, drawTotalMs_ = 0;
};

}  // namespace engine
