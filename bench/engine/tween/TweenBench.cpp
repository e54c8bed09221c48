// Cost of one frame of the tween manager with 500 move tweens running at once (the capacity the
// game reserves), so a change to the update path shows up as nanoseconds per frame.
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

static void BM_TweensUpdate500Moves(benchmark::State& state) {
    Services services;
    Tweens tweens(&services);
    tweens.SetCapacity(500, 50);
    Scene scene(services, "Bench");
    std::vector<Transform*> targets;
    for (int i = 0; i < 500; ++i) {
        Transform& t = scene.CreateObject("Mover").GetTransform();
        targets.push_back(&t);
        // Endless yoyo: the set stays at 500 for the whole run.
        tweens.Move(t, Vec3(static_cast<float>(i), 2.f, 10.f), 1.f + 0.001f * static_cast<float>(i))
            .SetEase(EEase::InOutSine)
            .SetLoops(-1, ELoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Update(1.f / 60.f, 1.f / 60.f);
        benchmark::DoNotOptimize(targets.front()->LocalPosition());
    }
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["ns_per_tween"] = benchmark::Counter(500.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweensUpdate500Moves)->Unit(benchmark::kNanosecond);
