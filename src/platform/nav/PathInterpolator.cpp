#include "platform/nav/PathInterpolator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Factor along a->b of the point nearest to p (unclamped; 0 for a degenerate segment).
float closestFactor(const Vec2& a, const Vec2& b, const Vec2& p) {
    const Vec2 d = b - a;
    const float len2 = glm::dot(d, d);
    if (len2 < kEpsilon * kEpsilon) return 0.f;
    return glm::dot(p - a, d) / len2;
}

}  // namespace

void PathInterpolator::setPath(const std::vector<Vec3>& points) {
    points_ = points;
    segment_ = 0;
    alongSegment_ = 0.f;
}

void PathInterpolator::clear() { setPath({}); }

float PathInterpolator::segmentLength(int i) const {
    return glm::length(points_[static_cast<size_t>(i) + 1] - points_[static_cast<size_t>(i)]);
}

void PathInterpolator::nextSegment() {
    ++segment_;
    alongSegment_ = 0.f;
}

Vec3 PathInterpolator::position() const {
    if (points_.empty()) return Vec3{0.f};
    if (points_.size() == 1) return points_.front();
    const Vec3& a = points_[static_cast<size_t>(segment_)];
    const Vec3& b = points_[static_cast<size_t>(segment_) + 1];
    const float len = segmentLength(segment_);
    if (len <= kEpsilon) return b;
    return a + (b - a) * std::min(alongSegment_ / len, 1.f);
}

Vec3 PathInterpolator::tangent() const {
    if (points_.size() < 2) return Vec3{0.f};
    return safeNormalize(points_[static_cast<size_t>(segment_) + 1] - points_[static_cast<size_t>(segment_)]);
}

float PathInterpolator::remainingDistance() const {
    if (points_.size() < 2) return 0.f;
    float rest = std::max(segmentLength(segment_) - alongSegment_, 0.f);
    for (int i = segment_ + 1; i + 1 < static_cast<int>(points_.size()); ++i) rest += segmentLength(i);
    return rest;
}

float PathInterpolator::distanceTravelled() const {
    if (points_.size() < 2) return 0.f;
    float done = alongSegment_;
    for (int i = 0; i < segment_; ++i) done += segmentLength(i);
    return done;
}

void PathInterpolator::moveForward(float distance) {
    if (points_.size() < 2 || !(distance > 0.f)) return;
    const int last = static_cast<int>(points_.size()) - 2;
    while (distance > 0.f) {
        const float left = segmentLength(segment_) - alongSegment_;
        if (distance <= left) {
            alongSegment_ += distance;
            return;
        }
        if (segment_ >= last) {
            alongSegment_ = segmentLength(segment_);
            return;
        }
        distance -= left;
        nextSegment();
    }
}

void PathInterpolator::moveToCircleIntersection(const Vec3& center, float radius, const MovementPlane& plane) {
    if (points_.size() < 2) return;
    const int last = static_cast<int>(points_.size()) - 2;
    const Vec2 c = plane.toPlane(center);
    const float r = std::max(radius, 0.f);
    const auto at = [&](int i) { return plane.toPlane(points_[static_cast<size_t>(i)]); };

    // Segments that the character has already passed: its nearest point is their end or
    // beyond. Segments without length in the plane are passed too, or the point would
    // sit on them for good.
    const auto passed = [&](int i) {
        const Vec2 a = at(i), b = at(i + 1);
        const Vec2 d = b - a;
        return glm::dot(d, d) < kEpsilon * kEpsilon || closestFactor(a, b, c) >= 1.f;
    };
    while (segment_ < last && passed(segment_)) nextSegment();
    // Segments that end inside the circle are left behind as a whole.
    while (segment_ < last) {
        const Vec2 d = at(segment_ + 1) - c;
        if (glm::dot(d, d) > r * r) break;
        nextSegment();
    }

    const Vec2 a = at(segment_);
    const Vec2 b = at(segment_ + 1);
    const Vec2 d = b - a;
    const Vec2 f = a - c;
    const float qa = glm::dot(d, d);
    float t = 1.f;
    if (qa > kEpsilon * kEpsilon) {
        const float qb = 2.f * glm::dot(f, d);
        const float qc = glm::dot(f, f) - r * r;
        const float disc = qb * qb - 4.f * qa * qc;
        // Off the path by more than the radius: head for the nearest point of the segment.
        t = disc < 0.f ? closestFactor(a, b, c) : (-qb + std::sqrt(disc)) / (2.f * qa);
    }
    t = std::clamp(t, 0.f, 1.f);
    alongSegment_ = std::max(alongSegment_, t * segmentLength(segment_));
}

}  // namespace engine
