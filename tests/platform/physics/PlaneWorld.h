/*
 * Answers the motor's sweep, overlap and ray queries with closed formulas over a list of planes.
 * Sweeps and overlaps both go through `clearance`, which reduces the capsule to its end cap
 * nearest the surface; rays use the origin alone. Each query skips the planes its predicate
 * refuses, and an empty predicate accepts all.
 */
#pragma once
// A MotorWorld of infinite half-spaces, solved exactly: the motor's rules can be checked
// without any collision backend.

#include <cmath>
#include <vector>

#include "platform/physics/MotorWorld.h"

namespace engine::testing {

class PlaneWorld final : public MotorWorld {
public:
    struct Plane {
        ColliderId id;
        Vec3 normal;   // points out of the solid
        float offset;  // the surface is dot(x, normal) = offset
    };

    ColliderId add(const Vec3& normal, const Vec3& pointOnSurface) {
        const Vec3 n = glm::normalize(normal);
        // The id holds the plane's index, taken before the push, so the first plane gets 0.
        // Reordering `planes` would break that match.
        const ColliderId id{static_cast<uint32_t>(planes.size()), 1};
        planes.push_back(Plane{id, n, glm::dot(n, pointOnSurface)});
        return id;
    }

    std::optional<QueryHit> sweep(const CapsulePlacement& c, const Vec3& dir, float distance,
                                  const ColliderPredicate& valid) override {
        ++sweeps;
        std::optional<QueryHit> best;
        for (const Plane& p : planes) {
            if (valid && !valid(p.id)) continue;
            // The speed of approach for each unit along `dir`, which must have length 1 for `t` to
            // be a distance.
            const float speed = -glm::dot(dir, p.normal);
            if (speed <= 1e-4f) continue;  // moving along or away
            Vec3 lowest;
            const float gap = clearance(c, p, lowest);
            // A gap of 2 closed at speed 0.5 gives t = 4. A capsule already in the solid has a
            // negative gap, and the clamp turns it into a hit at distance 0.
            const float t = std::max(gap, 0.f) / speed;
            // On equal distances the plane added first stays the best hit.
            if (t > distance || (best && best->distance <= t)) continue;
            best = QueryHit{p.id, lowest + dir * t - p.normal * c.radius, p.normal, t};
        }
        return best;
    }

    void penetrations(const CapsulePlacement& c, const ColliderPredicate& valid,
                      std::vector<Penetration>& out) override {
        out.clear();
        for (const Plane& p : planes) {
            if (valid && !valid(p.id)) continue;
            Vec3 lowest;
            const float gap = clearance(c, p, lowest);
            // Mere touching, a gap of 0, is not reported.
            if (gap < 0.f) out.push_back(Penetration{p.id, p.normal, -gap});
        }
    }

    std::optional<QueryHit> raycast(const Vec3& origin, const Vec3& dir, float distance,
                                    const ColliderPredicate& valid) override {
        std::optional<QueryHit> best;
        for (const Plane& p : planes) {
            if (valid && !valid(p.id)) continue;
            const float speed = -glm::dot(dir, p.normal);
            const float above = glm::dot(origin, p.normal) - p.offset;
            // A ray starting inside the solid misses that plane, unlike a sweep, which hits it at
            // 0.
            if (speed <= 1e-6f || above < 0.f) continue;
            const float t = above / speed;
            if (t > distance || (best && best->distance <= t)) continue;
            best = QueryHit{p.id, origin + dir * t, p.normal, t};
        }
        return best;
    }

    std::vector<Plane> planes;
    int sweeps = 0;

private:
    // Signed gap between the capsule and the surface; `lowest` is the centre of the cap nearest to it.
    static float clearance(const CapsulePlacement& c, const Plane& p, Vec3& lowest) {
        const Vec3 axis = c.rotation * Vec3(0.f, 1.f, 0.f);
        // Height 2 and radius 0.5 put the cap centres 0.5 from the middle. A height below two
        // radii is clamped to a sphere.
        const float half = std::max(c.height * 0.5f - c.radius, 0.f);
        const Vec3 a = c.center + axis * half, b = c.center - axis * half;
        lowest = glm::dot(a, p.normal) < glm::dot(b, p.normal) ? a : b;
        return glm::dot(lowest, p.normal) - p.offset - c.radius;
    }
};

}  // namespace engine::testing
