#pragma once
// A fresh engine with a window on the virtual display. Frames are stepped with a fixed 1/60 s
// so a test is deterministic; pointer and key presses are pushed as the window's own events,
// in screen pixels from the lower-left corner like everything else in the engine.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/window/WindowLoop.h"
#include "support/EngineTest.h"

namespace engine::testing {

class WindowTest : public EngineTest {
protected:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    void SetUp() override;
    ~WindowTest() override;

    WindowLoop& loop() { return *loop_; }
    void frames(int n);
    bool framesUntil(const std::function<bool()>& cond, int maxFrames);

    // Pushes a left-button press and release at a screen point; handled at the next pump.
    void pushClick(Vec2 screen);
    void pushMouse(Uint32 type, Vec2 screen);
    void pushKey(SDL_Keycode key, bool down);
    void pushWindowEvent(Uint8 event);

    // Whether some pixel within `radius` of `p` is within `tolerance` of `color` in each of r, g
    // and b: software rendering and rounding move colours and edges a little.
    static bool colorNear(const FrameCapture& shot, Vec2 p, Vec4 color, int radius = 2, float tolerance = 0.08f);
    // Writes the picture under $DUVUZEV_TEST_SHOTS, when set, to look at by eye.
    static void keep(const FrameCapture& shot, const std::string& name);

private:
    std::unique_ptr<WindowLoop> loop_;
};

}  // namespace engine::testing
