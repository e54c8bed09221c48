// A level-sized scene's own costs: one frame of hook dispatch where a few dozen of about 3,000
// components use a frame hook, searching it for a component type, moving a body with a deep
// subtree, reading world poses and activity of deep objects, and unloading the whole scene.
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Engine;

namespace {
struct Still : Component {};
struct IBeacon {
    virtual ~IBeacon() = default;
};
// What the bot and the interface look for: a final type, reached through itself or an interface.
struct Beacon final : Component, IBeacon {};
struct Ticking : Component {
    static constexpr FrameHooks UsedFrameHooks = FrameHooks::Update | FrameHooks::LateUpdate;
    int ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

// 300 roots of 10 objects each, one component per object; every 75th ticks, every 50th is a
// beacon.
std::unique_ptr<Scene> LevelSizedScene(Services& services) {
    auto scene = std::make_unique<Scene>(services, "level");
    int n = 0;
    for (int r = 0; r < 300; ++r) {
        Transform* parent = &scene->CreateObject("root").GetTransform();
        for (int i = 0; i < 10; ++i, ++n) {
            GameObject& o = scene->CreateObject("o", parent);
            if (n % 75 == 0) {
                o.AddComponent<Ticking>();
            } else if (n % 50 == 1) {
                o.AddComponent<Beacon>();
            } else {
                o.AddComponent<Still>();
            }
            parent = i % 3 == 2 ? &o.GetTransform() : parent;
        }
    }
    scene->Update();
    return scene;
}
} // namespace

static void BM_SceneFrameHooks(benchmark::State& state) {
    Services services;
    auto scene = LevelSizedScene(services);
    for (auto _ : state) {
        scene->Update();
        scene->FixedUpdate();
        scene->LateUpdate();
    }
    state.counters["components"] = 3000;
}
BENCHMARK(BM_SceneFrameHooks)->Unit(benchmark::kMicrosecond);

// A whole-scene search: /0 by the final type itself (one comparison per component), /1 by an
// interface (dynamic_cast per component), the two ways the bot's lists are rebuilt.
static void BM_FindComponentsInLevel(benchmark::State& state) {
    Services services;
    auto scene = LevelSizedScene(services);
    const bool byInterface = state.range(0) == 1;
    for (auto _ : state) {
        if (byInterface) {
            benchmark::DoNotOptimize(scene->FindComponents<IBeacon>(true));
        } else {
            benchmark::DoNotOptimize(scene->FindComponents<Beacon>(true));
        }
    }
}
BENCHMARK(BM_FindComponentsInLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_MoveDeepSubtree(benchmark::State& state) {
    Services services;
    Scene scene(services, "s");
    Transform& body = scene.CreateObject("body").GetTransform();
    Transform* parent = &body;
    for (int i = 0; i < 60; ++i) {
        parent = &scene.CreateObject("part", i % 4 == 0 ? &body : parent).GetTransform();
    }
    float x = 0.f;
    for (auto _ : state) {
        // As physics writes a body back and an animation moves it again in one frame.
        x += 0.01f;
        body.SetPositionAndRotation({x, 0.f, 0.f}, Quat(1.f, 0.f, 0.f, 0.f));
        body.SetLocalPosition({x, 0.5f, 0.f});
        benchmark::DoNotOptimize(parent->Position());
    }
}
BENCHMARK(BM_MoveDeepSubtree)->Unit(benchmark::kNanosecond);

static void BM_ReadWorldPoseUnderTurnedParents(benchmark::State& state) {
    // A camera, a scenery mover or a collider four levels down: moved every step, then asked for
    // its world position and rotation several times while the chain above stands still.
    Services services;
    Scene scene(services, "s");
    Transform* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
        Transform& t = scene.CreateObject("level", parent).GetTransform();
        t.SetLocalPosition({1.f, 0.5f * float(i), 2.f});
        t.SetLocalEulerAngles({5.f * float(i), 30.f, 0.f});
        parent = &t;
    }
    Transform& mover = scene.CreateObject("mover", parent).GetTransform();
    float z = 0.f;
    for (auto _ : state) {
        z += 0.01f;
        mover.SetPosition(mover.Position() + Vec3(0.f, 0.f, 0.01f));
        for (int read = 0; read < 3; ++read) {
            benchmark::DoNotOptimize(mover.Position());
            benchmark::DoNotOptimize(mover.Rotation());
            benchmark::DoNotOptimize(mover.Forward());
        }
    }
    benchmark::DoNotOptimize(z);
}
BENCHMARK(BM_ReadWorldPoseUnderTurnedParents)->Unit(benchmark::kNanosecond);

static void BM_ActiveInHierarchyDeep(benchmark::State& state) {
    // Activations, searches and hooks ask an object's activity; level objects sit six deep.
    Services services;
    Scene scene(services, "s");
    Transform* parent = nullptr;
    for (int i = 0; i < 6; ++i) {
        parent = &scene.CreateObject("level", parent).GetTransform();
    }
    const GameObject* leaf = &parent->Object();
    for (auto _ : state) {
        for (int read = 0; read < 16; ++read) {
            // Each read from memory, as callers elsewhere do between other work.
            benchmark::DoNotOptimize(leaf);
            benchmark::DoNotOptimize(leaf->ActiveInHierarchy());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_ActiveInHierarchyDeep)->Unit(benchmark::kNanosecond);

static void BM_UnloadLevelSizedScene(benchmark::State& state) {
    Services services;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = LevelSizedScene(services);
        state.ResumeTiming();
        scene.reset();
    }
}
BENCHMARK(BM_UnloadLevelSizedScene)->Unit(benchmark::kMillisecond);
