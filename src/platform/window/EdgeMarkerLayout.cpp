#include "platform/window/EdgeMarkerLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

}  // namespace

bool keepsMarkersOff(Rect r, Vec2 screen) {
    if (r.width < 1.f || r.height < 1.f) return false;
    if (r.x < 0.f || r.y < 0.f || r.x + r.width > screen.x || r.y + r.height > screen.y) return false;
    const Vec2 middle = screen * 0.5f;
    return middle.x < r.x || middle.x > r.x + r.width || middle.y < r.y || middle.y > r.y + r.height;
}

// The edge runs counter-clockwise: bottom (left to right), right (up), top (right to left),
// left (down).
float EdgeMarkerLayout::along(Vec2 p) const {
    const float w = hi_.x - lo_.x, h = hi_.y - lo_.y;
    const float dBottom = std::abs(p.y - lo_.y), dRight = std::abs(p.x - hi_.x);
    const float dTop = std::abs(p.y - hi_.y), dLeft = std::abs(p.x - lo_.x);
    const float nearest = std::min({dBottom, dRight, dTop, dLeft});
    if (nearest == dBottom) return std::clamp(p.x - lo_.x, 0.f, w);
    if (nearest == dRight) return w + std::clamp(p.y - lo_.y, 0.f, h);
    if (nearest == dTop) return w + h + std::clamp(hi_.x - p.x, 0.f, w);
    return 2.f * w + h + std::clamp(hi_.y - p.y, 0.f, h);
}

Vec2 EdgeMarkerLayout::at(float t) const {
    const float w = hi_.x - lo_.x, h = hi_.y - lo_.y;
    t = std::fmod(std::fmod(t, perimeter_) + perimeter_, perimeter_);
    if (t <= w) return {lo_.x + t, lo_.y};
    if ((t -= w) <= h) return {hi_.x, lo_.y + t};
    if ((t -= h) <= w) return {hi_.x - t, hi_.y};
    return {lo_.x, hi_.y - (t - w)};
}

// The parts of the edge that run through the rectangle, as spans along it.
void EdgeMarkerLayout::block(Rect r) {
    const float w = hi_.x - lo_.x, h = hi_.y - lo_.y;
    const float rx0 = r.x, rx1 = r.x + r.width, ry0 = r.y, ry1 = r.y + r.height;
    auto add = [&](float a, float b) {
        if (b > a) blocked_.push_back({a, b});
    };
    if (ry0 <= lo_.y && lo_.y <= ry1) add(std::max(rx0, lo_.x) - lo_.x, std::min(rx1, hi_.x) - lo_.x);
    if (rx0 <= hi_.x && hi_.x <= rx1) add(w + std::max(ry0, lo_.y) - lo_.y, w + std::min(ry1, hi_.y) - lo_.y);
    if (ry0 <= hi_.y && hi_.y <= ry1) add(w + h + hi_.x - std::min(rx1, hi_.x), w + h + hi_.x - std::max(rx0, lo_.x));
    if (rx0 <= lo_.x && lo_.x <= rx1)
        add(2.f * w + h + hi_.y - std::min(ry1, hi_.y), 2.f * w + h + hi_.y - std::max(ry0, lo_.y));
}

float EdgeMarkerLayout::freeNear(float t) const {
    for (const Span& s : blocked_)
        if (t > s.from && t < s.to) return (t - s.from < s.to - t) ? s.from : s.to;
    return t;
}

float EdgeMarkerLayout::freeAfter(float t) const {
    for (const Span& s : blocked_)
        if (t > s.from && t < s.to) return s.to;
    return t;
}

void EdgeMarkerLayout::place(std::span<EdgeMarker> markers, Vec2 centre, Rect area, float inset,
                             std::span<const Rect> keepOut, float spacing) {
    lo_ = {area.x + inset, area.y + inset};
    hi_ = {area.x + area.width - inset, area.y + area.height - inset};
    if (markers.empty() || hi_.x - lo_.x < 1.f || hi_.y - lo_.y < 1.f) return;
    perimeter_ = 2.f * ((hi_.x - lo_.x) + (hi_.y - lo_.y));
    centre = glm::clamp(centre, lo_, hi_);

    blocked_.clear();
    for (const Rect& r : keepOut) block({r.x - inset, r.y - inset, r.width + 2.f * inset, r.height + 2.f * inset});
    // Overlapping spans merged, so that the nearer free end of one is free.
    std::sort(blocked_.begin(), blocked_.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    size_t kept = 0;
    for (const Span& s : blocked_) {
        if (kept > 0 && s.from <= blocked_[kept - 1].to) blocked_[kept - 1].to = std::max(blocked_[kept - 1].to, s.to);
        else blocked_[kept++] = s;
    }
    blocked_.resize(kept);

    // The position along the edge is kept in screen.x while the markers are spread.
    for (EdgeMarker& m : markers) {
        const Vec2 d = glm::length(m.direction) > kTiny ? glm::normalize(m.direction) : Vec2(0.f, -1.f);
        const float kx = d.x > kTiny ? (hi_.x - centre.x) / d.x : d.x < -kTiny ? (lo_.x - centre.x) / d.x : 1e9f;
        const float ky = d.y > kTiny ? (hi_.y - centre.y) / d.y : d.y < -kTiny ? (lo_.y - centre.y) / d.y : 1e9f;
        m.screen.x = freeNear(along(centre + d * std::min(kx, ky)));
    }
    std::sort(markers.begin(), markers.end(), [](const EdgeMarker& a, const EdgeMarker& b) { return a.screen.x < b.screen.x; });
    for (size_t i = 1; i < markers.size(); ++i) {
        const float prev = markers[i - 1].screen.x;
        float t = freeAfter(std::max(markers[i].screen.x, prev + spacing));
        // Round a corner the two legs are shorter than the way along the edge.
        while (glm::length(at(t) - at(prev)) < spacing && t < prev + 2.f * spacing) t = freeAfter(t + 2.f);
        markers[i].screen.x = t;
    }
    // A marker moved along the edge points out from the centre through where it stands, so
    // that it never points back into the screen.
    for (EdgeMarker& m : markers) {
        m.screen = at(m.screen.x);
        if (glm::length(m.screen - centre) > kTiny) m.direction = glm::normalize(m.screen - centre);
    }
}

}  // namespace engine
