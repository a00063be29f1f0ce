#pragma once
// A square RGBA canvas that shapes are painted on with smooth (anti-aliased) edges, for the
// interface's drawn controls. Coordinates run 0..1 across the canvas, y down; colours are
// straight (not premultiplied) and painted over what is there.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spritegen {

using Color = std::array<float, 4>;
struct P {
    float x, y;
};

class SpriteCanvas {
public:
    explicit SpriteCanvas(int size);

    // A shape is its signed distance (negative inside), in canvas units.
    using Distance = std::function<float(P)>;
    void paint(const Distance& d, Color c);

    int size() const { return size_; }
    // 8-bit RGBA rows, top first.
    std::vector<uint8_t> bytes() const;

private:
    int size_;
    std::vector<Color> px_;
};

// Signed distances of the shapes the art is made of.
float circle(P p, P c, float r);
float ring(P p, P c, float r, float width);
float segment(P p, P a, P b, float halfWidth);
float polygon(P p, const std::vector<P>& pts);  // convex or not, any winding

// Writes the canvas as a PNG; false on failure.
bool writePng(const SpriteCanvas& canvas, const std::string& path);

}  // namespace spritegen
