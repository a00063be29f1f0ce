/*
 * Copies the drawn frame from OpenGL into memory, bottom row first, for reading single pixels or
 * saving as a PNG, which flips the rows.
 */
#include "platform/window/FrameCapture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>

namespace engine {

Vec4 FrameCapture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0.f, 0.f, 0.f, 0.f};
    // Four bytes a pixel: with a width of 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

FrameCapture FrameCapture::readBackBuffer(int width, int height) {
    FrameCapture c;
    c.width = width;
    c.height = height;
    c.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadBuffer(GL_BACK);
    // Rows come without padding, which the index in pixel() and the row size in savePng() rely on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, c.rgba.data());
    return c;
}

bool FrameCapture::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        auto* dst = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        // With a height of 3, surface row 0 takes captured row 2. The surface's pitch may exceed
        // the row size, so rows are copied one by one.
        std::memcpy(dst, rgba.data() + static_cast<size_t>(height - 1 - y) * row, row);
        // The window's alpha means nothing to a viewer.
        for (size_t x = 3; x < row; x += 4) dst[x] = 255;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
