#pragma once
// Walks a corner path: a current point that moves forward along the segments and the
// length that is left. A character steers towards position() and, each frame, moves the
// point on to where the path leaves a circle around itself (a look-ahead).
// Lifetime: plain value that copies the path it is given.
//
// Without a path (valid() false) every query is harmless: position() is the origin,
// remainingDistance() is 0 and the moves do nothing.

#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/MovementPlane.h"

namespace engine {

class PathInterpolator {
public:
    // One point is a path that has already ended at that point; none clears the path.
    void setPath(const std::vector<Vec3>& points);
    void clear();
    // Room for paths of up to `points` corners, made now: setting such a path later copies it
    // into that room (a path walker kept for a whole match then allocates nothing).
    void reserve(size_t points) { points_.reserve(points); }

    bool valid() const { return !points_.empty(); }
    const std::vector<Vec3>& path() const { return points_; }
    Vec3 position() const;
    // The direction of the current segment (zero on a path of one point).
    Vec3 tangent() const;
    // Path length from the current point to the end, measured in 3D along the segments.
    float remainingDistance() const;
    // Length already walked from the first point.
    float distanceTravelled() const;
    int segmentIndex() const { return segment_; }

    // Moves the current point forward by `distance` along the path, stopping at the end.
    void moveForward(float distance);

    // Moves the current point forward to the farthest point of the path at which it
    // leaves the circle of `radius` around `center`, taken in `plane`. The point never
    // moves back; when the whole rest of the path lies inside the circle it goes to the end.
    void moveToCircleIntersection(const Vec3& center, float radius, const MovementPlane& plane = {});

private:
    float segmentLength(int i) const;
    void nextSegment();

    std::vector<Vec3> points_;
    int segment_ = 0;            // current segment: points_[segment_] -> points_[segment_ + 1]
    float alongSegment_ = 0.f;   // distance from the segment's start
};

}  // namespace engine
