#pragma once
// A controller that moves like the game's characters: on stable ground the velocity blends towards
// the input direction laid on the ground; in the air gravity pulls; a push lifts it off the ground.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"

namespace engine::testing {

struct WalkerRules {
    Vec3 input{0.f};
    float speed = 5.f;
    float sharpness = 15.f;
    Vec3 gravity{0.f, -30.f, 0.f};
    Vec3 push{0.f};  // added once at the next step, with 0.1 s off the ground
};

// Applies the rules to `v` from the motor's up direction and grounding; `leaveGround` lifts it off
// (shared by the core and component tests).
template <class LeaveGround>
void walkerVelocity(WalkerRules& rules, const Vec3& up, const CharacterGroundingReport& g, LeaveGround&& leaveGround,
                    Vec3& v, float dt) {
    if (g.isStableOnGround) {
        const Vec3 right = glm::cross(rules.input, up);
        const Vec3 along = safeNormalize(glm::cross(g.groundNormal, right)) * glm::length(rules.input);
        const Vec3 target = along * rules.speed;
        v += (target - v) * clamp01(1.f - std::exp(-rules.sharpness * dt));
    } else {
        v += rules.gravity * dt;
    }
    if (glm::dot(rules.push, rules.push) > 0.f) {
        leaveGround(0.1f);
        v += rules.push;
        rules.push = Vec3(0.f);
    }
}

// Components standing for the colliders a bare motor meets (it moves among records, not
// objects), so that a controller can be told of them as the game's are.
class ColliderNames {
public:
    Collider* of(ColliderId id) {
        for (auto& [known, c] : named_)
            if (known == id) return c.get();
        named_.emplace_back(id, std::make_unique<Collider>());
        return named_.back().second.get();
    }
    ColliderId idOf(const Collider& c) const {
        for (const auto& [id, known] : named_)
            if (known.get() == &c) return id;
        return {};
    }

private:
    std::vector<std::pair<ColliderId, std::unique_ptr<Collider>>> named_;
};

class Walker final : public ICharacterController {
public:
    explicit Walker(CharacterMotor& motor) : motor_(motor) {
        motor.setController(this);
        motor.setColliderLookup([this](ColliderId id) -> Collider* {
            for (ColliderId skipped : unnamed)
                if (skipped == id) return nullptr;
            return names_.of(id);
        });
    }

    void UpdateRotation(Quat&, float) override { calls.push_back("UpdateRotation"); }
    void UpdateVelocity(Vec3& v, float dt) override {
        calls.push_back("UpdateVelocity");
        walkerVelocity(rules, motor_.characterUp(), motor_.grounding(), [&](float t) { motor_.leaveGround(t); }, v, dt);
    }
    void BeforeCharacterUpdate(float) override { calls.push_back("BeforeCharacterUpdate"); }
    void PostGroundingUpdate(float) override { calls.push_back("PostGroundingUpdate"); }
    void AfterCharacterUpdate(float) override { calls.push_back("AfterCharacterUpdate"); }
    bool IsColliderValidForCollisions(Collider& c) override {
        judged.push_back(names_.idOf(c));
        for (ColliderId ignored : passThrough)
            if (ignored == names_.idOf(c)) return false;
        return true;
    }
    void OnGroundHit(Collider&, const Vec3&, const Vec3&, HitStabilityReport&) override {
        calls.push_back("OnGroundHit");
    }
    void OnMovementHit(Collider& c, const Vec3&, const Vec3&, HitStabilityReport&) override {
        calls.push_back("OnMovementHit");
        movementHits.push_back(names_.idOf(c));
    }
    void ProcessHitStabilityReport(Collider&, const Vec3&, const Vec3&, const Vec3&, const Quat&,
                                   HitStabilityReport&) override {
        calls.push_back("ProcessHitStabilityReport");
    }
    void OnDiscreteCollisionDetected(Collider& c) override {
        calls.push_back("OnDiscreteCollisionDetected");
        overlaps.push_back(names_.idOf(c));
    }

    WalkerRules rules;
    std::vector<ColliderId> passThrough;  // named to the controller, which lets them through
    std::vector<ColliderId> unnamed;      // never named to the controller (as a character's own)
    std::vector<ColliderId> judged;       // each IsColliderValidForCollisions, in order
    std::vector<std::string> calls;
    std::vector<ColliderId> movementHits;
    std::vector<ColliderId> overlaps;

private:
    CharacterMotor& motor_;
    ColliderNames names_;
};

}  // namespace engine::testing
