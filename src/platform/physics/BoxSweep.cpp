#include "platform/physics/BoxSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

using D3 = glm::dvec3;
using DQuat = glm::dquat;

// A capsule axis this close to a box axis (1 - |cos|) folds into the box; a character's capsule
// is upright to the last bit, so the bound only has to keep out capsules that are really tilted.
constexpr double kAlignedAxis = 1e-6;
// Below this a direction component is taken as parallel to the slab.
constexpr double kParallel = 1e-12;
// A start this far inside a capsule (round-off) still counts as the outside touch.
constexpr double kStartSlack = 1e-9;

// Earliest entry t in [0, best) of the ray p + t d (d unit) into the capsule round the segment
// a-b with radius r; lowers best and answers true when there is one. The cylinder and the two
// end spheres are tested apart; the capsule's first entry is the earliest of theirs.
bool rayCapsule(const D3& p, const D3& d, const D3& a, const D3& b, double r, double& best) {
    bool found = false;
    auto take = [&](double t) {
        if (t < -kStartSlack || t >= best) return;
        best = std::max(t, 0.0);
        found = true;
    };
    const D3 ba = b - a;
    const D3 oa = p - a;
    const double baba = glm::dot(ba, ba);
    const double bard = glm::dot(ba, d);
    const double baoa = glm::dot(ba, oa);
    const double A = baba - bard * bard;
    if (A > kParallel * baba) {
        const double B = baba * glm::dot(d, oa) - baoa * bard;
        const double C = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        const double h = B * B - A * C;
        if (h >= 0) {
            const double t = (-B - std::sqrt(h)) / A;
            const double y = baoa + t * bard;
            if (y >= 0 && y <= baba) take(t);
        }
    }
    for (const D3& c : {a, b}) {
        const D3 oc = p - c;
        const double B = glm::dot(d, oc);
        const double h = B * B - (glm::dot(oc, oc) - r * r);
        if (h >= 0) take(-B - std::sqrt(h));
    }
    return found;
}

// The axis along which `at` lies farthest outside the box, as a unit normal with its sign.
D3 faceNormal(const D3& at, const D3& half) {
    int axis = 0;
    double most = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < 3; ++i) {
        const double excess = std::abs(at[i]) - half[i];
        if (excess > most) {
            most = excess;
            axis = i;
        }
    }
    D3 n(0.0);
    n[axis] = at[axis] >= 0 ? 1.0 : -1.0;
    return n;
}

// The shape in the box's frame, its segment folded into the box when it runs along a box axis.
struct Folded {
    DQuat q;       // the box's rotation
    D3 p;          // the shape's centre
    D3 real;       // the box's half extents
    D3 half;       // the same, grown by the half segment along the folded axis
    int axis = -1; // the folded axis; -1 for a sphere
    bool ok = true;
};

Folded fold(const BoxSweepShape& shape, const BoxSweepBox& box) {
    Folded f;
    f.q = glm::normalize(DQuat(box.rotation));
    const DQuat toLocal = glm::conjugate(f.q);
    f.p = toLocal * (D3(shape.center) - D3(box.center));
    f.real = D3(box.halfExtents);
    f.half = f.real;
    if (shape.halfSegment > 0.f) {
        const D3 axis = toLocal * D3(shape.axis);
        for (int i = 0; i < 3; ++i)
            if (std::abs(axis[i]) >= 1.0 - kAlignedAxis) f.axis = i;
        if (f.axis < 0) {
            f.ok = false;
            return f;
        }
        f.half[f.axis] += shape.halfSegment;
    }
    return f;
}

}  // namespace

float gapToBox(const BoxSweepShape& shape, const BoxSweepBox& box) {
    const Folded f = fold(shape, box);
    if (!f.ok) return -1.f;
    const double gap = glm::length(f.p - glm::clamp(f.p, -f.half, f.half)) - shape.radius;
    return static_cast<float>(std::max(gap, 0.0));
}

BoxSweepResult sweepAgainstBox(const BoxSweepShape& shape, const Vec3& dir, float maxDistance, const BoxSweepBox& box) {
    BoxSweepResult out;
    const Folded f = fold(shape, box);
    if (!f.ok) {
        out.status = BoxSweepStatus::Unsupported;
        return out;
    }
    const DQuat& q = f.q;
    const D3& p = f.p;
    const D3 d = glm::conjugate(q) * D3(dir);
    const D3& real = f.real;
    const D3& half = f.half;
    const int folded = f.axis;
    const double r = shape.radius;

    auto hit = [&](double t, const D3& normal, D3 onBox) {
        // The folded axis grew by the half segment: the touch lies on the real box.
        if (folded >= 0) onBox[folded] = std::clamp(onBox[folded], -real[folded], real[folded]);
        out.status = BoxSweepStatus::Hit;
        out.distance = static_cast<float>(std::clamp(t, 0.0, static_cast<double>(maxDistance)));
        out.normal = Vec3(q * normal);
        out.point = Vec3(D3(box.center) + q * onBox);
        return out;
    };

    // Touching or overlapping from the start: distance 0 and the way out.
    {
        const D3 onBox = glm::clamp(p, -half, half);
        const D3 v = p - onBox;
        const double dist2 = glm::dot(v, v);
        if (dist2 <= r * r) {
            if (dist2 > 1e-18) return hit(0.0, v / std::sqrt(dist2), onBox);
            // The centre is inside the (grown) box: out through the nearest face.
            int axis = 0;
            double least = std::numeric_limits<double>::infinity();
            for (int i = 0; i < 3; ++i) {
                const double depth = half[i] - std::abs(p[i]);
                if (depth < least) {
                    least = depth;
                    axis = i;
                }
            }
            D3 n(0.0);
            n[axis] = p[axis] >= 0 ? 1.0 : -1.0;
            return hit(0.0, n, onBox);
        }
    }

    // Entry into the box grown by r on every side (it holds the rounded box).
    double tmin = 0.0;
    double tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const double lo = -half[i] - r;
        const double hi = half[i] + r;
        if (std::abs(d[i]) < kParallel) {
            if (p[i] < lo || p[i] > hi) return out;
            continue;
        }
        double t1 = (lo - p[i]) / d[i];
        double t2 = (hi - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return out;
    }
    const D3 entry = p + tmin * d;
    int outside = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(entry[i]) > half[i]) ++outside;
    // Across a face the grown box and the rounded one share the surface: the entry is the touch.
    if (outside <= 1) return hit(tmin, faceNormal(entry, half), glm::clamp(entry, -half, half));

    // Beside an edge or a corner the rounded box is the capsules round the twelve edges; past
    // the entry the ray stays inside the grown box, so no flat face can come first.
    double best = static_cast<double>(maxDistance) + kStartSlack;
    bool found = false;
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        for (int sb = -1; sb <= 1; sb += 2) {
            for (int sc = -1; sc <= 1; sc += 2) {
                D3 from(0.0), to(0.0);
                from[a] = -half[a];
                to[a] = half[a];
                from[b] = to[b] = sb * half[b];
                from[c] = to[c] = sc * half[c];
                found = rayCapsule(p, d, from, to, r, best) || found;
            }
        }
    }
    if (!found) return out;
    const D3 at = p + best * d;
    const D3 onBox = glm::clamp(at, -half, half);
    const D3 v = at - onBox;
    const double len = glm::length(v);
    return hit(best, len > 1e-12 ? v / len : faceNormal(at, half), onBox);
}

}  // namespace engine
