// The path projector query as the hero and every enemy run it each physics step, on a
// level-length winding path.
#include "engine/path/PathProjector.h"
#include "engine/path/SplinePath.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Engine;

namespace {

struct Track {
    Services services;
    Scene scene{services, "level"};
    SplinePath* path = nullptr;
    Track() {
        std::vector<Vec3> points;
        for (int i = 0; i <= 60; ++i) {
            const float z = static_cast<float>(i) * 10.f;
            points.push_back({4.f * std::sin(z * 0.05f), 0.f, z});
        }
        path = &scene.CreateObject("path").AddComponent<SplinePath>();
        path->SetPoints(points);
        path->SetSampleSpacing(0.5f);
        path->Samples();
    }
};

// A runner moving forward: the hint from the last step is close to the answer.
void BM_ProjectorFollowingRunner(benchmark::State& state) {
    Track track;
    PathProjector& projector = track.scene.CreateObject("hero").AddComponent<PathProjector>();
    float z = 0.f;
    for (auto _ : state) {
        projector.GetTransform().SetPosition({1.5f, 0.5f, z});
        benchmark::DoNotOptimize(projector.Current().percent);
        z = z > 600.f ? 0.f : z + 0.2f;
    }
    state.counters["samples"] = static_cast<double>(track.path->Samples().size());
}
BENCHMARK(BM_ProjectorFollowingRunner)->Unit(benchmark::kNanosecond);

// Positions anywhere on the level, the cold case.
void BM_ProjectorRandomJumps(benchmark::State& state) {
    Track track;
    uint32_t seed = 12345;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        const float z = static_cast<float>(seed % 6000u) * 0.1f;
        const float x = static_cast<float>((seed >> 16) % 200u) * 0.1f - 10.f;
        benchmark::DoNotOptimize(track.path->Nearest({x, 0.f, z}).percent);
    }
}
BENCHMARK(BM_ProjectorRandomJumps)->Unit(benchmark::kNanosecond);

} // namespace
