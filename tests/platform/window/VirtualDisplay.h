#pragma once
// A virtual X display for the window tests: the first call starts Xvfb (which picks a free
// display number itself) and points DISPLAY at it; it is stopped when the process ends. It also
// sends SDL's audio to the dummy driver and OpenGL to Mesa's software renderer, so the tests
// run the same on a machine without a screen, a sound card or a GPU.
//
// Without Xvfb installed, an existing DISPLAY is used; with neither, ensure() fails with a
// message that says what is missing.

#include <string>

namespace engine::testing {

// Empty on success, else why there is no display.
std::string ensureVirtualDisplay();

}  // namespace engine::testing
