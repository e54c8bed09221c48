// CPU time per frame of the showcase scene with 500 more objects, and its draw calls and
// triangles, on the offscreen GL driver (SDL_VIDEODRIVER=offscreen when there is no display).
#include "engine/anim/AnimComponents.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Engine;

namespace {

// Builds the whole world one benchmark run draws. The constructor cannot return a result, so a
// failure leaves its reason in error and returns early, possibly with loop still null; callers
// must check error before touching app or loop. Member order matters: members are destroyed in
// reverse, so loop and app go before the scenes, timers and services they were given.
struct ShowcaseWorld {
    Services services;
    Time time;
    Timers timers;
    ComponentRegistry registry;
    SceneLoader loader{registry, HATCHLING_DEFAULT_CONTENT_DIR};
    SceneManager scenes{services, loader};
    std::unique_ptr<Application> app;
    std::unique_ptr<FrameLoop> loop;
    std::string error;
    int objects = 0;

    explicit ShowcaseWorld(int extraObjects) {
        // The last argument 0 keeps a driver already set in the environment, so a run can still
        // choose another one. It has to be set before the application initializes.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Scene files name their components, so the registry must know them before the loader
        // reads the showcase.
        RegisterRenderComponents(registry);
        RegisterAnimComponents(registry);
        ApplicationOptions options;
        options.hiddenWindow = true;
        options.vsync = false;
        options.fixedTimestep = true;
        options.contentRoot = HATCHLING_DEFAULT_CONTENT_DIR;
        app = std::make_unique<Application>(options, &services);
        if (!app->Initialize(error)) {
            return;
        }
        loop = std::make_unique<FrameLoop>(time, timers, scenes);
        Scene& scene = scenes.CreateScene("Showcase");
        std::vector<std::string> errors;
        if (!loader.LoadSceneFile(scene, std::string(HATCHLING_DEFAULT_CONTENT_DIR) + "/scenes/showcase.json",
                                  errors)) {
            error = errors.empty() ? "cannot load the showcase" : errors[0];
            return;
        }
        // Extra track decoration and creatures, spread over the visible part of the track.
        const char* templates[] = {"prefabs/showcase/Rock.json", "prefabs/showcase/Tree.json",
                                   "prefabs/showcase/Food.json", "prefabs/showcase/Chick.json"};
        GameObject& group = scene.CreateObject("Bench Objects");
        for (int i = 0; i < extraObjects; ++i) {
            GameObject* o = loader.Instantiate(scene, templates[i % 4], &group.GetTransform(), errors);
            if (!o) {
                error = errors.empty() ? "cannot instantiate" : errors[0];
                return;
            }
            // Even objects go left and odd ones right, 2 to 11.6 units from the centre: i = 0
            // gives -2, i = 13 gives 2 + 6 * 1.6 = 11.6. Each pair shares a depth, 0.6 further
            // than the last, so 500 objects reach z = 149.4.
            const float side = (i % 2 == 0 ? -1.f : 1.f) * (2.f + float(i % 7) * 1.6f);
            o->GetTransform().SetLocalPosition({side, 0.2f, float(i / 2) * 0.6f});
        }
        objects = int(scene.Objects().size());
    }
};

void BM_ShowcaseFrame(benchmark::State& state) {
    ShowcaseWorld world(int(state.range(0)));
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    world.app->Step(*world.loop); // first frame uploads meshes
    for (auto _ : state) {
        world.app->Step(*world.loop);
    }
    // Read once after the loop, so these counters are the stats as they stand then and not an
    // average over the iterations.
    const FrameStats& stats = world.app->GetRenderer()->Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["visible"] = stats.visibleObjects;
    state.counters["culled"] = stats.culledObjects;
    state.counters["renderCpuMs"] = stats.renderCpuMs;
    state.counters["sceneObjects"] = world.objects;
}

} // namespace

// Arg 0 is the plain showcase as a baseline; the difference to 500 is what the extra objects cost.
BENCHMARK(BM_ShowcaseFrame)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);
