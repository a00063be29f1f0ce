/*
 * Drives the engine from a wall-clock loop and measures each frame. run() sleeps until the next
 * frame is due and calls frame(), which pumps events, steps the engine, renders and swaps.
 * render() is shared with capture(), so a capture shows the state as it is without stepping it.
 * The timings gathered by frame() are summed up in stats().
 */
#include "platform/window/WindowLoop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/window/MixerSoundBackend.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/WindowInput.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

}  // namespace

WindowOptions windowOptionsFromSettings(const Settings& settings) {
    WindowOptions o;
    // Clamped as int64_t before the cast, so an oversized setting cannot wrap round: a width of
    // 100 becomes 160 and 10000 becomes 8192.
    o.width = static_cast<int>(std::clamp<int64_t>(settings.getInt("window.width"), 160, 8192));
    o.height = static_cast<int>(std::clamp<int64_t>(settings.getInt("window.height"), 120, 8192));
    o.fullscreen = settings.getBool("window.fullscreen");
    o.vsync = settings.getBool("window.vsync");
    o.videoDriver = settings.getString("window.video_driver");
    return o;
}

FontFile fontFromSettings(const Settings& settings, const std::string& key) {
    return FontFile{settings.getString(key), static_cast<int>(settings.getInt(key + "_face"))};
}

std::unique_ptr<WindowLoop> WindowLoop::open(Engine& engine, const WindowOptions& options, std::string* error) {
    auto window = Window::open(options, error);
    if (!window) return nullptr;
    // The constructor has no return value to report failure with, so an exception from the
    // renderers or the input becomes nullptr and a message here. The window is freed as the
    // exception unwinds.
    try {
        return std::unique_ptr<WindowLoop>(new WindowLoop(engine, std::move(window)));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

WindowLoop::WindowLoop(Engine& engine, std::unique_ptr<Window> window)
    : engine_(engine), window_(std::move(window)) {
    input_ = std::make_unique<WindowInput>(engine_, *window_);
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UiRenderer>(fonts_);
    ui_->setModelRenderer(scene_.get());
}

WindowLoop::~WindowLoop() {
    // The renderers' objects belong to the context, which goes with the window.
    ui_.reset();
    // Goes after ui_, which was given a raw pointer to it.
    scene_.reset();
}

bool WindowLoop::enableAudio(std::string* error) {
    auto backend = MixerSoundBackend::open(engine_.resources(), &engine_.log(), error);
    if (!backend) return false;
    // Reached only with an open backend, so a failure leaves the sound library as it was.
    SoundLibrary::of(engine_).setBackend(std::move(backend));
    return true;
}

void WindowLoop::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_->handle(e);
}

void WindowLoop::render() {
    const Vec2 size = window_->drawableSize();
    // The scene goes first: the interface is drawn over it and takes its edge markers.
    scene_->draw(engine_, size);
    ui_->setHover(input_->mouse());
    ui_->setEditing(input_->editing(), input_->editText());
    ui_->draw(engine_, size, scene_->edgeMarkers());
}

void WindowLoop::frame(double realDelta) {
    const auto start = Clock::now();
    pumpEvents();
    // Events may have just asked to quit; then the step is skipped, but the frame is still drawn
    // and swapped.
    if (!engine_.quitRequested()) engine_.step(realDelta);
    const double stepped = msSince(start);
    const auto drawStart = Clock::now();
    render();
    window_->swap();
    const double drawn = msSince(drawStart);
    // A ring of the last kHistory (1024) frames: frame 1024 overwrites slot 0, frame 1025 slot 1.
    frameMs_[static_cast<size_t>(frames_) % kHistory] = static_cast<float>(msSince(start));
    // The step time includes pumping the events, and the draw time includes any wait for vsync in
    // the swap.
    stepTotalMs_ += stepped;
    drawTotalMs_ += drawn;
    ++frames_;
}

void WindowLoop::run(std::optional<int64_t> maxFrames, std::optional<double> maxSeconds) {
    auto last = Clock::now();
    const auto begin = last;
    int64_t frames = 0;
    while (!engine_.quitRequested()) {
        // Both limits are checked before a frame, so a maxFrames of 0 runs none. An empty limit
        // does not apply.
        if (maxFrames && frames >= *maxFrames) break;
        if (maxSeconds && std::chrono::duration<double>(Clock::now() - begin).count() >= *maxSeconds) break;
        // vsync paces the swap where the display has it; elsewhere this sleep does.
        const int fps = engine_.time().targetFrameRate > 0 ? engine_.time().targetFrameRate : 60;
        // The deadline counts from the start of the previous frame, so its work is part of the
        // interval: at 60 fps, a frame that took 10 ms leaves about 6.7 ms to sleep. A deadline
        // already past returns at once.
        std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
        const auto now = Clock::now();
        frame(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
    }
}

FrameCapture WindowLoop::capture() {
    render();
    // Waits until the drawing is done before the pixels are read.
    glFinish();
    const Vec2 size = window_->drawableSize();
    return FrameCapture::readBackBuffer(static_cast<int>(size.x), static_cast<int>(size.y));
}

WindowLoop::Stats WindowLoop::stats() const {
    Stats s;
    s.frames = frames_;
    s.shapes = scene_->lastShapeCount();
    s.elements = ui_->lastElementCount();
    // Without a frame the times stay 0; the code below would divide by zero and read an empty
    // vector.
    if (frames_ == 0) return s;
    const size_t n = static_cast<size_t>(std::min<int64_t>(frames_, static_cast<int64_t>(kHistory)));
    std::vector<float> recent(frameMs_.begin(), frameMs_.begin() + static_cast<std::ptrdiff_t>(n));
    double sum = 0;
    for (float v : recent) sum += v;
    s.meanMs = sum / static_cast<double>(n);
    s.maxMs = *std::max_element(recent.begin(), recent.end());
    // With 100 frames k is 95, the 96th smallest time; with one frame it is 0. nth_element
    // reorders the values, which is why it works on a copy and not on the ring.
    const size_t k = std::min(n - 1, static_cast<size_t>(static_cast<double>(n) * 0.95));
    std::nth_element(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(k), recent.end());
    s.p95Ms = recent[k];
    // These means cover every frame since the start, while meanMs, p95Ms and maxMs cover at most
    // the last 1024.
    s.stepMs = stepTotalMs_ / static_cast<double>(frames_);
    s.drawMs = drawTotalMs_ / static_cast<double>(frames_);
    return s;
}

}  // namespace engine
