/*
 * Opens a window loop on the base fixture's engine and drives it with synthetic SDL events. The
 * push functions only queue events, which take effect when the loop next pumps them. Frames
 * advance by a fixed step, and captured pictures are checked by colour within a tolerance.
 */
#include "WindowFixture.h"

#include <cmath>
#include <cstdlib>

#include "VirtualDisplay.h"

namespace engine::testing {

void WindowTest::SetUp() {
    const std::string noDisplay = ensureVirtualDisplay();
    ASSERT_EQ(noDisplay, "");
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string error;
    loop_ = WindowLoop::open(engine(), options, &error);
    ASSERT_TRUE(loop_) << error;
    const FontFile en = fontFromSettings(engine().settings(), "fonts.font_en");
    loop_->fonts().setDefault(en);
    loop_->fonts().map("Fonts/Font_EN", en);
    loop_->fonts().map("Fonts/Font_KR", fontFromSettings(engine().settings(), "fonts.font_kr"));
    // The window manager of a virtual display may move or resize the window once it shows.
    frames(2);
}

// The loop was opened on the engine, so it goes first, while the engine still exists.
WindowTest::~WindowTest() {
    loop_.reset();
    shutdown();
}

void WindowTest::frames(int n) {
    for (int i = 0; i < n; ++i) loop_->frame(1.0 / 60.0);
}

// The condition is tested before each frame and once more after the last, so maxFrames of 0 still
// tests it once.
bool WindowTest::framesUntil(const std::function<bool()>& cond, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        loop_->frame(1.0 / 60.0);
    }
    return cond();
}

void WindowTest::pushMouse(Uint32 type, Vec2 screen) {
    const Vec2 win = loop_->window().windowSize();
    const Vec2 drawable = loop_->window().drawableSize();
    SDL_Event e{};
    e.type = type;
    e.button.windowID = loop_->window().id();
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // SDL expects window units from the top-left corner, while `screen` is in drawable pixels from
    // the lower left. With a 960x540 window and a 1920x1080 drawable, (600, 300) becomes x = 600 *
    // 960 / 1920 = 300 and y = (1080 - 300) * 540 / 1080 = 390.
    e.button.x = static_cast<Sint32>(std::lround(screen.x * win.x / drawable.x));
    e.button.y = static_cast<Sint32>(std::lround((drawable.y - screen.y) * win.y / drawable.y));
    SDL_PushEvent(&e);
}

void WindowTest::pushClick(Vec2 screen) {
    pushMouse(SDL_MOUSEBUTTONDOWN, screen);
    pushMouse(SDL_MOUSEBUTTONUP, screen);
}

void WindowTest::pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = loop_->window().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Only the keycode is filled in; the scancode, modifiers and repeat count stay zero.
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void WindowTest::pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = loop_->window().id();
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Searches a square of 2 * radius + 1 pixels a side around the truncated point: radius 2 looks at
// up to 25 pixels, radius 0 at one. Alpha is not compared.
bool WindowTest::colorNear(const FrameCapture& shot, Vec2 p, Vec4 color, int radius, float tolerance) {
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y);
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const Vec4 c = shot.pixel(x, y);
            if (std::abs(c.r - color.r) <= tolerance && std::abs(c.g - color.g) <= tolerance &&
                std::abs(c.b - color.b) <= tolerance)
                return true;
        }
    return false;
}

void WindowTest::keep(const FrameCapture& shot, const std::string& name) {
    if (const char* dir = std::getenv("DUVUZEV_TEST_SHOTS"); dir && *dir) shot.savePng(std::string(dir) + "/" + name + ".png");
}

}  // namespace engine::testing
