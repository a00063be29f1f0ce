/*
 * Turns shapes given as signed distances into pixels and exports them as a PNG. Painting samples a
 * shape's distance at each pixel centre, turns it into a coverage and blends the colour into a
 * float buffer, so later shapes lie over earlier ones. The buffer is rounded to 8 bits only on
 * export, so repeated blends add no rounding to bytes.
 */
#include "SpriteCanvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace spritegen {

SpriteCanvas::SpriteCanvas(int size) : size_(size), px_(static_cast<size_t>(size * size), Color{0, 0, 0, 0}) {}

void SpriteCanvas::paint(const Distance& d, Color c) {
    const float pixel = 1.f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const P p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
            // Coverage from the distance: a pixel wide ramp across the edge.
            const float cover = std::clamp(0.5f - d(p) / pixel, 0.f, 1.f);
            if (cover <= 0.f) continue;
            Color& dst = px_[static_cast<size_t>(y * size_ + x)];
            // Source-over on straight colours: the mix is weighted by alpha, then divided by the
            // combined alpha. White at a = 0.5 over a clear pixel gives outA 0.5 and colour 0.5 /
            // 0.5 = 1, so soft edges don't darken.
            const float a = c[3] * cover;
            const float outA = a + dst[3] * (1.f - a);
            for (int i = 0; i < 3; ++i)
                dst[static_cast<size_t>(i)] =
                    outA > 0.f ? (c[static_cast<size_t>(i)] * a + dst[static_cast<size_t>(i)] * dst[3] * (1.f - a)) / outA : 0.f;
            dst[3] = outA;
        }
}

std::vector<uint8_t> SpriteCanvas::bytes() const {
    std::vector<uint8_t> out;
    out.reserve(px_.size() * 4);
    for (const Color& c : px_)
        for (float v : c) out.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)));
    return out;
}

float circle(P p, P c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

float ring(P p, P c, float r, float width) { return std::abs(circle(p, c, r)) - width * 0.5f; }

float segment(P p, P a, P b, float halfWidth) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // The clamp rounds the ends; a segment of no length takes t = 0 and becomes a disk.
    const float t = len2 > 0.f ? std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(p.x - a.x - t * bx, p.y - a.y - t * by) - halfWidth;
}

float polygon(P p, const std::vector<P>& v) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segment(p, v[j], v[i], 0.f));
        // Each edge crossed to the right of p flips the side. Horizontal edges fail the first
        // test, so the division never sees a zero height.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

bool writePng(const SpriteCanvas& canvas, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.size());
    image.height = static_cast<png_uint_32>(canvas.size());
    image.format = PNG_FORMAT_RGBA;
    const std::vector<uint8_t> rows = canvas.bytes();
    return png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr) != 0;
}

}  // namespace spritegen
