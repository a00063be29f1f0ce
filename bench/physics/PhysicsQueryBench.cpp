// Queries of a crowd: each frame every character moves, then makes 4 sphere overlaps and 1
// raycast, among colliders of which most never move (the map's walls and boxes, pick-ups).
//   still:500/apart:0  the 500 still ones are scattered among the crowd (they are hit, too)
//   still:500/apart:1  the same 500 stand in the world beside the crowd's area
//   still:0            the crowd alone
// A query reads the poses of what moved only, so the second costs about what the third does;
// the first costs more for the hits it finds, not for the poses of the still ones.
//
//   bench_physics --benchmark_filter=CrowdQueries

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr int kCharacters = 100;
constexpr float kArena = 50.f;  // half size

struct Crowd {
    Crowd(int still, bool apart) {
        Engine::Options o;
        o.consoleLog = false;
        engine = std::make_unique<Engine>(o);
        Engine& e = *engine;
        Random& rnd = e.random();
        GameObject* map = e.createObject("Map");
        for (int i = 0; i < still; ++i) {
            GameObject* g = e.createObject(i % 2 ? "Box" : "PickUp");
            g->setParent(map, false);
            g->setLayer(i % 2 ? layers::StaticObjects : layers::DynamicObjects);
            const float x = rnd.range(-kArena, kArena) + (apart ? 3.f * kArena : 0.f);
            g->transform().setPosition({x, 0.5f, rnd.range(-kArena, kArena)});
            if (i % 2)
                g->addComponent<Collider>(ColliderShape::box({rnd.range(0.5f, 2.f), 1.f, rnd.range(0.5f, 2.f)}));
            else
                g->addComponent<Collider>(ColliderShape::sphere(0.5f), true);
        }
        for (int i = 0; i < kCharacters; ++i) {
            GameObject* g = e.createObject("Character");
            g->setLayer(layers::DynamicObjects);
            g->transform().setPosition({rnd.range(-kArena, kArena), 0.f, rnd.range(-kArena, kArena)});
            GameObject* model = e.createObject("Model");
            model->setParent(g, false);
            g->addComponent<Collider>(ColliderShape::capsule(0.5f, 2.f), false, Vec3(0.f, 1.f, 0.f));
            const float a = rnd.range(0.f, 6.2831853f);
            characters.push_back({g, Vec3(std::cos(a), 0.f, std::sin(a))});
        }
        physics = &PhysicsWorld::of(e);
        colliders = physics->colliderCount();
    }

    // One frame: each character walks a step, then looks around it.
    size_t frame() {
        size_t found = 0;
        for (auto& [object, heading] : characters) {
            Transform& t = object->transform();
            Vec3 p = t.position() + heading * 0.1f;
            if (std::abs(p.x) > kArena || std::abs(p.z) > kArena) {
                heading = -heading;
                p = t.position();
            }
            t.setPosition(p);
            const Vec3 centre = p + Vec3(0.f, 1.f, 0.f);
            for (int k = 0; k < 4; ++k) found += physics->overlapSphere(centre + heading * float(k), 1.5f).size();
            if (physics->raycast(centre, heading, 20.f)) ++found;
        }
        return found;
    }

    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
    std::vector<std::pair<GameObject*, Vec3>> characters;
    size_t colliders = 0;
};

void BM_CrowdQueries(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    size_t found = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        found += crowd.frame();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double frames = double(state.iterations());
    state.counters["frame_ms"] = totalMs / frames;
    state.counters["query_us"] = 1000.0 * totalMs / frames / (5.0 * kCharacters);
    state.counters["colliders"] = double(crowd.colliders);
    state.counters["hits_per_frame"] = double(found) / frames;
}
BENCHMARK(BM_CrowdQueries)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({0, 0})
    ->ArgNames({"still", "apart"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
