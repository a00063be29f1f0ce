// One physics step of a busy match: 50 characters walking among 100 boxes and 300 trigger
// spheres (pick-ups and fire patches), inside four arena walls on a floor.
//
//   bench_physics                      all figures
//   bench_physics --benchmark_filter=Step
//
// "frame_share_pct" is the step's cost as a share of a 16.7 ms frame (one physics step runs in
// most frames at 60 frames per second).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicCharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr int kCharacters = 50;
constexpr int kBoxes = 100;
constexpr int kTriggers = 300;
constexpr float kArena = 50.f;  // half size
constexpr double kFrameMs = 16.7;

// Acts as the controller of the motor on its own object. onCreate uses the looked-up motor at
// once, so the motor has to be added before the Walker.
struct Walker : Component, ICharacterController {
    void onCreate() override {
        motor = gameObject().getComponent<KinematicCharacterMotor>();
        motor->setController(this);
    }
    void UpdateRotation(Quat&, float) override {}
    void UpdateVelocity(Vec3& v, float dt) override {
        const CharacterGroundingReport& g = motor->groundingStatus();
        if (g.isStableOnGround) {
            // Two cross products lay the heading along the ground: on flat floor, input (1,0,0)
            // and up (0,1,0) give right (0,0,1), and normal (0,1,0) with that right gives (1,0,0)
            // again. On a slope the result tilts with the surface, and normalising keeps the
            // target speed at 10.
            const Vec3 right = glm::cross(input, motor->characterUp());
            const Vec3 target = safeNormalize(glm::cross(g.groundNormal, right)) * 10.f;
            // Closes a share of the gap that depends on dt alone: at 0.02 s it is 1 - exp(-0.3),
            // about 0.26, so a walker at rest reaches 2.6 of 10 in one step. Two steps of half the
            // length close the same share.
            v += (target - v) * clamp01(1.f - std::exp(-15.f * dt));
        } else {
            v += Vec3(0.f, -30.f, 0.f) * dt;
            // Dividing by a number above 1 slows the fall without ever reversing it, however long
            // the step. From rest at 0.02 s, gravity gives -0.6 and the drag leaves about -0.599.
            v *= 1.f / (1.f + 0.1f * dt);
        }
    }
    void BeforeCharacterUpdate(float) override {}
    void PostGroundingUpdate(float) override {}
    void AfterCharacterUpdate(float) override {}
    // Walkers ignore each other's colliders, so the crowd is blocked by the boxes and walls alone.
    bool IsColliderValidForCollisions(Collider& c) override { return !c.gameObject().getComponent<Walker>(); }
    void OnGroundHit(Collider&, const Vec3&, const Vec3&, HitStabilityReport&) override {}
    void OnMovementHit(Collider&, const Vec3& normal, const Vec3&, HitStabilityReport& report) override {
        // Turn away from walls so the crowd keeps moving.
        if (!report.isStable) input = safeNormalize(Vec3(normal.x + normal.z * 0.5f, 0.f, normal.z - normal.x * 0.5f));
    }
    void ProcessHitStabilityReport(Collider&, const Vec3&, const Vec3&, const Vec3&, const Quat&,
                                   HitStabilityReport&) override {}
    void OnDiscreteCollisionDetected(Collider&) override {}

    KinematicCharacterMotor* motor = nullptr;
    Vec3 input{1.f, 0.f, 0.f};
};

struct Counter : Component {
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

struct Arena {
    Arena() {
        Engine::Options o;
        o.consoleLog = false;
        engine = std::make_unique<Engine>(o);
        Engine& e = *engine;
        Random& rnd = e.random();
        auto box = [&](const char* name, const Vec3& at, const Vec3& half) {
            GameObject* g = e.createObject(name);
            g->setLayer(layers::StaticObjects);
            g->transform().setPosition(at);
            g->addComponent<Collider>(ColliderShape::box(half));
        };
        // Centre -0.5 with half height 0.5 puts the top at y = 0, where the characters are placed.
        // The extra 5 m reaches past the walls, which end at 52.
        box("Floor", {0.f, -0.5f, 0.f}, {kArena + 5.f, 0.5f, kArena + 5.f});
        // Centre 51 with half thickness 1 puts the inner face exactly at 50, the limit of the
        // random positions.
        box("WallE", {kArena + 1.f, 2.f, 0.f}, {1.f, 2.f, kArena});
        box("WallW", {-kArena - 1.f, 2.f, 0.f}, {1.f, 2.f, kArena});
        box("WallN", {0.f, 2.f, kArena + 1.f}, {kArena, 2.f, 1.f});
        box("WallS", {0.f, 2.f, -kArena - 1.f}, {kArena, 2.f, 1.f});
        for (int i = 0; i < kBoxes; ++i)
            box("Box", {rnd.range(-kArena, kArena), 1.f, rnd.range(-kArena, kArena)},
                {rnd.range(0.5f, 2.f), 1.f, rnd.range(0.5f, 2.f)});
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* g = e.createObject("PickUp");
            g->setLayer(layers::DynamicObjects);
            g->transform().setPosition({rnd.range(-kArena, kArena), 0.5f, rnd.range(-kArena, kArena)});
            // Every sixth sphere is a large one: 50 of radius 2.5 and 250 of radius 0.5.
            g->addComponent<Collider>(ColliderShape::sphere(i % 6 == 0 ? 2.5f : 0.5f), true);
            counters.push_back(&g->addComponent<Counter>());
        }
        for (int i = 0; i < kCharacters; ++i) {
            GameObject* g = e.createObject("Character");
            g->setLayer(layers::DynamicObjects);
            g->transform().setPosition({rnd.range(-kArena, kArena), 0.f, rnd.range(-kArena, kArena)});
            g->addComponent<Collider>(ColliderShape::capsule(0.5f, 2.f), false, Vec3(0.f, 1.f, 0.f));
            g->addComponent<KinematicCharacterMotor>();
            Walker& w = g->addComponent<Walker>();
            const float a = rnd.range(0.f, 6.2831853f);
            // A unit vector, as the walking speed is applied separately; it replaces the default
            // heading, so the crowd spreads in all directions.
            w.input = {std::cos(a), 0.f, std::sin(a)};
        }
        physics = &PhysicsWorld::of(e);
        // One simulated second. The overlaps that exist at creation are reported here, before a
        // benchmark takes its starting count.
        for (int i = 0; i < 50; ++i) physics->step(0.02f);  // settle on the floor
    }
    int contacts() const {
        int n = 0;
        for (const Counter* c : counters) n += c->enters + c->exits;
        return n;
    }
    // Owns the objects; physics and counters are plain pointers that are valid only while this
    // engine lives.
    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
    std::vector<Counter*> counters;
};

void BM_PhysicsStep(benchmark::State& state) {
    Arena arena;
    // The counters already hold the events of settling; subtracting this leaves those of the
    // measured steps. 120 new events over 60 steps report 2 per step.
    const int before = arena.contacts();
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        arena.physics->step(0.02f);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double perStep = totalMs / double(state.iterations());
    state.counters["step_ms"] = perStep;
    // A step of 0.334 ms reports 2 percent.
    state.counters["frame_share_pct"] = 100.0 * perStep / kFrameMs;
    state.counters["colliders"] = double(arena.physics->colliderCount());
    state.counters["touching_pairs"] = double(arena.physics->touchingPairs().size());
    state.counters["trigger_events_per_step"] = double(arena.contacts() - before) / double(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The pose read every query does first, over all 455 colliders.
void BM_PoseSync(benchmark::State& state) {
    Arena arena;
    // No step runs between the calls, so this times reading poses that have not changed.
    for (auto _ : state) arena.physics->syncPoses();
}
BENCHMARK(BM_PoseSync)->Unit(benchmark::kMicrosecond);

// A spawn-point test: sphere overlap of radius 5 (pose read included).
void BM_OverlapSphere(benchmark::State& state) {
    Arena arena;
    Random& rnd = arena.engine->random();
    size_t found = 0;
    for (auto _ : state) {
        // A new centre for each query averages over crowded and empty spots; drawing it is part of
        // the measured time.
        const auto hits = arena.physics->overlapSphere({rnd.range(-kArena, kArena), 0.f, rnd.range(-kArena, kArena)}, 5.f);
        found += hits.size();
    }
    state.counters["hits_per_query"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

