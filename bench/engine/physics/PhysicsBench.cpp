// One physics step of a level-sized world: 400 static colliders, 300 triggers, 30 bodies running
// down the track, plus the sphere overlap enemies use to look for the hero, the same world with
// sensors riding on the runners and listening pickups, and with a broken wall's stones flying and
// shrinking.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

struct Level {
    Services services;
    PhysicsWorld physics{services};
    Scene scene{services, "level"};
    std::vector<Rigidbody*> bodies;

    Level() {
        // A 400-unit track: floor tiles and walls, trap and pickup triggers along it.
        for (int i = 0; i < 400; ++i) {
            GameObject& o = scene.CreateObject("static");
            const float z = static_cast<float>(i);
            if (i % 4 == 0) {
                o.GetTransform().SetPosition({0, -0.5f, z * 1.f});
                o.AddComponent<BoxCollider>().SetSize({14, 1, 4});
            } else {
                o.GetTransform().SetPosition({(i % 2 ? -7.f : 7.f), 1.f, z});
                o.AddComponent<BoxCollider>().SetSize({0.5f, 2, 1});
            }
        }
        for (int i = 0; i < 300; ++i) {
            GameObject& o = scene.CreateObject("trigger");
            o.GetTransform().SetPosition(
                {static_cast<float>(i % 5) * 2.f - 4.f, 0.5f, static_cast<float>(i) * 1.3f});
            if (i % 3 == 0) {
                o.AddComponent<SphereCollider>().SetRadius(0.4f);
            } else {
                o.AddComponent<BoxCollider>().SetSize({1.5f, 1, 0.3f});
            }
            for (Collider* c : o.GetComponents<Collider>()) {
                c->SetIsTrigger(true);
            }
        }
        for (int i = 0; i < 30; ++i) {
            GameObject& o = scene.CreateObject("runner");
            o.GetTransform().SetPosition(
                {static_cast<float>(i % 6) * 2.f - 5.f, 0.6f, static_cast<float>(i) * 12.f});
            o.AddComponent<CapsuleCollider>().SetRadius(0.5f);
            auto& body = o.AddComponent<Rigidbody>();
            RigidbodyConstraints c;
            c.freezeRotation = {true, true, true};
            body.SetConstraints(c);
            bodies.push_back(&body);
        }
        physics.Step(0.02f); // first build
    }
};

// Runners keep running forward and weave, as the hero and enemies do; at the end of the track
// they start over, outside the timing.
void RunTheTrack(benchmark::State& state, Level& level) {
    int step = 0;
    for (auto _ : state) {
        for (Rigidbody* body : level.bodies) {
            body->SetVelocity({(step / 25) % 2 ? 2.f : -2.f, body->Velocity().y, 8.f});
        }
        level.physics.Step(0.02f);
        if (++step == 1500) {
            state.PauseTiming();
            for (Rigidbody* body : level.bodies) {
                Transform& t = body->Object().GetTransform();
                t.SetPosition({t.Position().x, 0.6f, t.Position().z - 300.f});
            }
            step = 0;
            state.ResumeTiming();
        }
    }
}

void BM_PhysicsStepLevel(benchmark::State& state) {
    Level level;
    RunTheTrack(state, level);
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

// A pickup that hears the runners, as coins and food do.
struct Pickup : Component {
    int taken = 0;
    void OnTriggerEnter(Collider&) override { ++taken; }
};

// The same level as the game has it: every runner carries a sensor (a trigger riding on its body,
// like the hero's fight trigger) that nobody listens to, and the round pickups hear the runners.
// The sensors' touches with the floor and the walls are tested but kept out of the contact
// bookkeeping and the sweeps; the pickups' are kept.
void BM_PhysicsStepLevelWithSensors(benchmark::State& state) {
    Level level;
    for (Rigidbody* body : level.bodies) {
        GameObject& sensor = level.scene.CreateObject("sensor", &body->Object().GetTransform());
        auto& box = sensor.AddComponent<BoxCollider>();
        box.SetSize({1.5f, 2.f, 1.5f});
        box.SetIsTrigger(true);
    }
    for (GameObject* o : level.scene.RootObjects()) {
        if (o->Name() == "trigger" && o->GetComponent<SphereCollider>()) {
            o->AddComponent<Pickup>();
        }
    }
    level.physics.Step(0.02f);
    RunTheTrack(state, level);
}
BENCHMARK(BM_PhysicsStepLevelWithSensors)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereLevel(benchmark::State& state) {
    Level level;
    float z = 0.f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.physics.OverlapSphere({0, 0.5f, z}, 6.f, LayerBit(0)));
        z = z > 390.f ? 0.f : z + 1.7f;
    }
}
BENCHMARK(BM_OverlapSphereLevel)->Unit(benchmark::kMicrosecond);

// A broken wall: 24 stones thrown up and forward, each scaled down a little every step as the
// game's vanish tween does, over the level above; after 60 steps the wall is built again.
void BM_PhysicsStepShrinkingStones(benchmark::State& state) {
    Level level;
    std::vector<Rigidbody*> stones;
    for (int i = 0; i < 24; ++i) {
        GameObject& o = level.scene.CreateObject("stone");
        o.AddComponent<BoxCollider>().SetSize({0.6f, 0.6f, 0.4f});
        stones.push_back(&o.AddComponent<Rigidbody>());
    }
    const auto throwStones = [&] {
        for (int i = 0; i < 24; ++i) {
            Transform& t = stones[i]->Object().GetTransform();
            t.SetLocalScale(Vec3(1.f));
            t.SetPosition(
                {static_cast<float>(i % 6) * 0.6f - 1.5f, 0.4f + static_cast<float>(i / 6) * 0.6f, 60.f});
            stones[i]->SetVelocity({static_cast<float>(i % 6) - 2.5f, 4.f, 6.f});
        }
    };
    throwStones();
    level.physics.Step(0.02f);
    int step = 0;
    for (auto _ : state) {
        const float scale = 1.f - 0.012f * static_cast<float>(step);
        for (Rigidbody* stone : stones) {
            stone->Object().GetTransform().SetLocalScale(Vec3(scale));
        }
        level.physics.Step(0.02f);
        if (++step == 60) {
            state.PauseTiming();
            throwStones();
            step = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PhysicsStepShrinkingStones)->Unit(benchmark::kMicrosecond);

} // namespace
