// One frame of a level's animators: creatures of twelve parts running, standing and lying
// where they fell (a finished fall writes the same pose every frame).
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace Engine;

namespace {
// The "parts" entries map a part's name to its path below the creature, so each path must match
// the nesting in "children": "Jaw" is found at "Body/Head/Jaw".
const char* kCreature = R"({"name": "Creature", "components": [{"$type": "Animator",
    "parts": {"Body": "Body", "Head": "Body/Head", "Jaw": "Body/Head/Jaw", "Tail": "Body/Tail",
              "LegLeft": "LegL", "LegRight": "LegR", "LegBackLeft": "LegBL", "LegBackRight": "LegBR",
              "ArmLeft": "Body/ArmL", "ArmRight": "Body/ArmR", "WingLeft": "Body/WingL", "WingRight": "Body/WingR"}}],
    "children": [{"name": "Body", "position": [0, 1, 0], "children": [
                     {"name": "Head", "position": [0, 0.5, 0.4], "children": [{"name": "Jaw", "position": [0, -0.1, 0.2]}]},
                     {"name": "Tail", "position": [0, 0, -0.5]},
                     {"name": "ArmL", "position": [-0.4, 0.2, 0]}, {"name": "ArmR", "position": [0.4, 0.2, 0]},
                     {"name": "WingL", "position": [-0.3, 0.4, -0.1]}, {"name": "WingR", "position": [0.3, 0.4, -0.1]}]},
                 {"name": "LegL", "position": [-0.3, 0.8, 0.2]}, {"name": "LegR", "position": [0.3, 0.8, 0.2]},
                 {"name": "LegBL", "position": [-0.3, 0.8, -0.2]}, {"name": "LegBR", "position": [0.3, 0.8, -0.2]}]})";
} // namespace

// Arg: the state every creature plays ("Run", "Idle", "Death" played to its end).
static void BM_AnimatorsAdvance(benchmark::State& state, const char* play) {
    Services services;
    AnimatorSystem system;
    // The system is registered before the scene is created on these services and before any
    // Animator is loaded.
    services.Register(system);
    ComponentRegistry registry;
    RegisterAnimComponents(registry);
    SceneLoader loader{registry, std::filesystem::temp_directory_path()};
    Scene scene{services, "level"};
    // Parsed once and instantiated for each creature below.
    const Json json = Json::parse(kCreature);
    // Twenty creatures of twelve parts make 240 animated parts a frame.
    for (int i = 0; i < 20; ++i) {
        std::vector<std::string> errors;
        GameObject* creature = loader.InstantiateJson(scene, json, "creature.json", nullptr, errors);
        if (!creature) {
            state.SkipWithError("the creature did not load");
            return;
        }
        creature->GetComponent<Animator>()->Play(play, 0.f);
    }
    // Two simulated seconds (120 steps of 1/60) run untimed, so the loop below measures the
    // settled state and not the start of the animation.
    for (int frame = 0; frame < 120; ++frame) {
        system.Advance(1.f / 60.f);
    }
    // One iteration is one frame for all twenty creatures together, so the reported time must be
    // divided by 20 for the cost of one.
    for (auto _ : state) {
        system.Advance(1.f / 60.f);
    }
}
// The second argument only names the benchmark; the third is the state passed to Play, which is
// why "Fallen" below plays "Death".
BENCHMARK_CAPTURE(BM_AnimatorsAdvance, Run, "Run")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnimatorsAdvance, Idle, "Idle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnimatorsAdvance, Fallen, "Death")->Unit(benchmark::kMicrosecond);
