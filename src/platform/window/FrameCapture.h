#pragma once
// A picture of what the window drew: RGBA bytes, rows from the bottom (as OpenGL reads them).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct FrameCapture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Colour at pixel (x, y) from the lower-left corner, 0..1; black outside the picture.
    Vec4 pixel(int x, int y) const;
    // Reads the back buffer of the current context (after drawing, before the swap).
    static FrameCapture readBackBuffer(int width, int height);
    // Writes a PNG (top row first, as viewers expect); false when the file cannot be written.
    bool savePng(const std::string& path) const;
};

}  // namespace engine
