/*
 * Moves the capsule by letting three stages change position_ in turn: recoverFromOverlaps frees
 * it, probeGround settles it on the ground, and moveAndSlide carries it along the velocity. The
 * order matters, because the probe compares against lastGrounding_ and the slide reads the
 * grounding_ that the probe and the controller left. World queries filter colliders through
 * valid_, which ends in accepts and judge. The controller can alter rotation, velocity and the
 * ground state between the probe and the slide.
 */
#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shorter moves than this are noise from the projections, not motion.
constexpr float kMinMove = 1e-5f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Removes the part of v along n; n must have unit length, or some of that part remains.
Vec3 onPlane(const Vec3& v, const Vec3& n) { return v - n * glm::dot(v, n); }

}  // namespace

CapsulePlacement CharacterMotor::capsuleAt(const Vec3& position) const {
    CapsulePlacement c;
    c.center = position + rotation_ * settings_.capsuleCenter;
    c.rotation = rotation_;
    c.radius = settings_.radius;
    c.height = settings_.height;
    return c;
}

void CharacterMotor::leaveGround(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) seconds = 0.f;
    // A shorter request never cuts a longer one that is still running.
    ungroundTime_ = std::max(ungroundTime_, seconds);
    ungroundNow_ = true;
}

void CharacterMotor::reset() {
    velocity_ = Vec3(0.f);
    grounding_ = {};
    lastGrounding_ = {};
    ungroundTime_ = 0.f;
    ungroundNow_ = false;
}

bool CharacterMotor::isStableNormal(const Vec3& n) const {
    // The default 60 degrees gives a limit of 0.5, so a normal whose up part is 0.4999 still
    // passes; the small tolerance keeps rounding from rejecting a slope exactly at the limit.
    const float limit = std::cos(glm::radians(std::clamp(settings_.maxStableSlopeAngle, 0.f, 90.f)));
    return glm::dot(n, characterUp()) >= limit - 1e-4f;
}

bool CharacterMotor::accepts(ColliderId id) {
    // A step's traces meet the same few colliders again and again: each is judged once a step.
    for (const auto& [seen, valid] : verdicts_)
        if (seen == id) return valid;
    const bool valid = judge(id);
    verdicts_.emplace_back(id, valid);
    return valid;
}

bool CharacterMotor::judge(ColliderId id) {
    if (!lookup_) return true;
    Collider* c = lookup_(id);
    if (!c) return false;
    return !controller_ || controller_->IsColliderValidForCollisions(*c);
}

void CharacterMotor::step(float dt, MotorWorld& world) {
    if (!std::isfinite(dt) || dt <= 0.f) return;
    // A poisoned position or velocity would spread NaN into every later step: stand still instead.
    if (!finite(position_)) return;
    if (!finite(velocity_)) velocity_ = Vec3(0.f);
    if (!valid_) valid_ = [this](ColliderId id) { return accepts(id); };
    // Verdicts hold for one step only, so a changed answer from the controller takes effect in the
    // next step.
    verdicts_.clear();

    // Saved before the probe overwrites it, since the probe's reach depends on whether the last
    // step ended on stable ground.
    lastGrounding_ = grounding_;
    if (controller_) controller_->BeforeCharacterUpdate(dt);

    recoverFromOverlaps(world);

    // Cleared here so that after the callbacks it tells only of a leaveGround call made since this
    // point.
    ungroundNow_ = false;
    if (ungroundTime_ > 0.f) {
        grounding_ = {};
    } else {
        probeGround(world);
    }
    if (controller_) {
        controller_->PostGroundingUpdate(dt);
        Quat rotation = rotation_;
        controller_->UpdateRotation(rotation, dt);
        // Left as it was, the rotation stays as it was (normalising it again would only drift).
        if (rotation != rotation_ && std::isfinite(rotation.w) && glm::length(rotation) > kEpsilon)
            rotation_ = glm::normalize(rotation);
        Vec3 velocity = velocity_;
        controller_->UpdateVelocity(velocity, dt);
        velocity_ = finite(velocity) ? velocity : Vec3(0.f);
    }
    // Must precede the slide, which treats steep surfaces as upright walls only while grounded.
    if (ungroundNow_) grounding_ = {};

    moveAndSlide(world, velocity_ * dt);

    // A request of 0.1 s made in UpdateVelocity with dt 0.04 leaves 0.06 after this step and 0.02
    // after the next; the step after that ends at 0, and the one following probes again.
    ungroundTime_ = std::max(0.f, ungroundTime_ - dt);
    if (controller_) controller_->AfterCharacterUpdate(dt);
}

void CharacterMotor::recoverFromOverlaps(MotorWorld& world) {
    reported_.clear();
    for (int i = 0; i < settings_.maxRecoveryIterations; ++i) {
        world.penetrations(capsuleAt(position_), valid_, scratch_);
        if (scratch_.empty()) return;
        // The deepest first; the next iteration sees what is left.
        const Penetration* deepest = &scratch_.front();
        for (const Penetration& p : scratch_) {
            if (p.depth > deepest->depth) deepest = &p;
            // The list spans all iterations, so a collider that still overlaps after a push is not
            // reported twice.
            if (std::find(reported_.begin(), reported_.end(), p.collider) == reported_.end()) {
                reported_.push_back(p.collider);
                if (Collider* c = named(p.collider); c && controller_) controller_->OnDiscreteCollisionDetected(*c);
            }
        }
        // A unit normal has squared length 1; one below 0.5 gives no usable direction to push in.
        if (!finite(deepest->normal) || glm::dot(deepest->normal, deepest->normal) < 0.5f) return;
        // A depth of 0.03 with a skin of 0.01 pushes 0.04, leaving the usual gap.
        position_ += deepest->normal * (deepest->depth + settings_.skinWidth);
    }
}

void CharacterMotor::probeGround(MotorWorld& world) {
    grounding_ = {};
    const float skin = settings_.skinWidth;
    // With the defaults this is 0.5 after stable ground and 0.05 otherwise. The sweep adds one
    // skin because a resting capsule already hovers that far above its surface.
    const float reach = lastGrounding_.isStableOnGround ? std::max(settings_.groundSnapDistance, 2.f * skin)
                                                        : std::max(settings_.groundContactDistance, 2.f * skin);
    const Vec3 down = -characterUp();
    const std::optional<QueryHit> hit = world.sweep(capsuleAt(position_), down, reach + skin, valid_);
    if (!hit) return;

    HitStabilityReport report = judgeGroundHit(world, *hit);
    Collider* ground = named(hit->collider);
    // Called before the report is copied into grounding_, so whatever the controller changes in it
    // counts.
    if (ground && controller_)
        controller_->ProcessHitStabilityReport(*ground, hit->normal, hit->point, position_, rotation_, report);

    grounding_.foundAnyGround = true;
    grounding_.isStableOnGround = report.isStable;
    // Standing with the steep or empty side of a ledge beneath still counts as grounded, but the
    // capsule is not pulled down over the edge.
    grounding_.snappingPrevented = report.isStable && report.ledgeDetected && !isStableNormal(report.outerNormal);
    grounding_.groundNormal = hit->normal;
    grounding_.innerGroundNormal = report.innerNormal;
    grounding_.outerGroundNormal = report.outerNormal;
    grounding_.groundPoint = hit->point;
    grounding_.groundCollider = hit->collider;
    if (ground && controller_) controller_->OnGroundHit(*ground, hit->normal, hit->point, report);

    // A hit at 0.2 lowers the capsule by 0.19; one nearer than the skin moves nothing rather than
    // lifting it.
    if (grounding_.isStableOnGround && !grounding_.snappingPrevented)
        position_ += down * std::max(hit->distance - skin, 0.f);
}

HitStabilityReport CharacterMotor::judgeGroundHit(MotorWorld& world, const QueryHit& hit) {
    HitStabilityReport r;
    r.innerNormal = hit.normal;
    r.outerNormal = hit.normal;
    const Vec3 up = characterUp();
    const bool stableHere = isStableNormal(hit.normal);
    const Vec3 offset = onPlane(hit.point - position_, up);
    const float away = glm::length(offset);
    if (away < 0.01f * settings_.radius) {
        // Straight below the axis: the surface itself decides.
        r.isStable = stableHere;
        return r;
    }
    // A contact off the axis is an edge or a slope. Look at the surfaces just beyond the contact
    // (inner, away from the axis) and just short of it (outer, the side the character hangs over).
    const Vec3 outward = offset / away;
    // With the defaults the rays start 0.07 above the contact and end 0.14 below it, so a deeper
    // drop counts as no surface.
    const float rise = 2.f * settings_.skinWidth + settings_.ledgeProbeOffset;
    const float depth = 2.f * rise;
    auto probe = [&](const Vec3& at, bool& found) {
        const std::optional<QueryHit> h = world.raycast(at + up * rise, -up, rise + depth, valid_);
        found = h.has_value();
        return found ? h->normal : hit.normal;
    };
    bool innerFound = false, outerFound = false;
    r.innerNormal = probe(hit.point + outward * settings_.ledgeProbeOffset, innerFound);
    r.outerNormal = probe(hit.point - outward * settings_.ledgeProbeOffset, outerFound);
    const bool innerStable = innerFound && isStableNormal(r.innerNormal);
    const bool outerStable = outerFound && isStableNormal(r.outerNormal);
    r.ledgeDetected = innerStable != outerStable;
    // A box edge may give a steep contact normal, yet with a walkable top on the inner side and
    // nothing on the outer one the character stands, provided the contact is at most 0.25 from the
    // axis.
    r.isStable = stableHere || (r.ledgeDetected && innerStable && away <= settings_.maxStableDistanceFromLedge);
    return r;
}

void CharacterMotor::moveAndSlide(MotorWorld& world, Vec3 remaining) {
    const float skin = settings_.skinWidth;
    const Vec3 up = characterUp();
    const bool grounded = grounding_.isStableOnGround;
    Vec3 previousNormal(0.f);
    bool hadPrevious = false;
    for (int i = 0; i < settings_.maxMoveIterations; ++i) {
        const float length = glm::length(remaining);
        // Written as a negation so that a NaN length also ends the loop.
        if (!(length > kMinMove)) return;
        const Vec3 dir = remaining / length;
        const std::optional<QueryHit> hit = world.sweep(capsuleAt(position_), dir, length + skin, valid_);
        if (!hit) {
            position_ += remaining;
            return;
        }
        // A move of 0.3 that hits at 0.2 travels 0.19 and keeps 0.11 to slide with; a hit within
        // the skin travels nothing.
        const float travel = std::clamp(hit->distance - skin, 0.f, length);
        position_ += dir * travel;
        remaining -= dir * travel;

        HitStabilityReport report;
        report.isStable = isStableNormal(hit->normal);
        report.innerNormal = hit->normal;
        report.outerNormal = hit->normal;
        if (Collider* c = named(hit->collider); c && controller_) {
            controller_->ProcessHitStabilityReport(*c, hit->normal, hit->point, position_, rotation_, report);
            controller_->OnMovementHit(*c, hit->normal, hit->point, report);
        }

        Vec3 n = hit->normal;
        // Against the normal (0.96, 0.28, 0), a push of (-1, 0, 0) would slide upward by about
        // 0.27; against the flattened (1, 0, 0) it stops.
        if (grounded && !report.isStable) {
            // Standing on walkable ground, an unwalkable surface is a wall: block, never climb.
            const Vec3 flat = safeNormalize(onPlane(n, up));
            // A level ceiling has no horizontal part to flatten to, so it keeps its own normal.
            if (glm::dot(flat, flat) > 0.5f) n = flat;
        }
        // Only motion into the surface is projected; motion already leading away stays whole.
        if (glm::dot(remaining, n) < 0.f) remaining = onPlane(remaining, n);
        if (glm::dot(velocity_, n) < 0.f) velocity_ = onPlane(velocity_, n);
        // Tested after the projection on n, because that projection can turn the motion back into
        // the previous surface.
        if (hadPrevious && glm::dot(remaining, previousNormal) < -kMinMove) {
            // Wedged between two surfaces: only their common line is left.
            const Vec3 crease = safeNormalize(glm::cross(previousNormal, n));
            remaining = crease * glm::dot(remaining, crease);
            velocity_ = crease * glm::dot(velocity_, crease);
        }
        previousNormal = n;
        hadPrevious = true;
    }
}

}  // namespace engine
