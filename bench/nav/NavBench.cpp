// Path queries over a 100 m arena with scattered walls, the size of a match map.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/nav/NavMesh.h"

namespace {

using engine::NavGeometry;
using engine::NavMesh;
using engine::Vec3;

// A 100 m square floor with a staggered field of 4 m x 1 m walls every 10 m.
NavGeometry arena() {
    NavGeometry g;
    g.addFloor(-50.f, -50.f, 50.f, 50.f, 0.f);
    for (int ix = -4; ix <= 4; ++ix) {
        for (int iz = -4; iz <= 4; ++iz) {
            const float x = static_cast<float>(ix) * 10.f + ((iz & 1) ? 5.f : 0.f);
            const float z = static_cast<float>(iz) * 10.f;
            if ((ix + iz) % 2 == 0) g.addSolidBox({x - 2.f, 0.f, z - 0.5f}, {x + 2.f, 3.f, z + 0.5f});
            else g.addSolidBox({x - 0.5f, 0.f, z - 2.f}, {x + 0.5f, 3.f, z + 2.f});
        }
    }
    return g;
}

void BM_PathAcrossArena(benchmark::State& state) {
    NavMesh mesh;
    if (mesh.build(arena()) != engine::NavBuildStatus::Ok) {
        state.SkipWithError("arena did not build");
        return;
    }
    std::vector<Vec3> path;
    size_t corners = 0;
    for (auto _ : state) {
        const auto st = mesh.findPath({-47.f, 0.f, -47.f}, {47.f, 0.f, 47.f}, path);
        benchmark::DoNotOptimize(st);
        corners = path.size();
    }
    state.counters["corners"] = static_cast<double>(corners);
    state.counters["polygons"] = mesh.info().polygons;
}
BENCHMARK(BM_PathAcrossArena);

void BM_RescanArena(benchmark::State& state) {
    const NavGeometry g = arena();
    NavMesh mesh;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.build(g));
    }
}
BENCHMARK(BM_RescanArena)->Unit(benchmark::kMillisecond);

}  // namespace
