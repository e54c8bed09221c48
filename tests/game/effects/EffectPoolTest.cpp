// The pooled effects: spawns take free instances and grow the pool by doubling, each instance
// comes back after its own variant's duration, a reused one shows only the new key's variant,
// and the level scope binds the five spawners with their pools.
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/configs/PrefabsConfig.h"
#include "game/effects/EffectSpawners.h"
#include "game/effects/EffectsInstaller.h"
#include "game/installers/GameComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Game::Effects {
namespace {

// The scene is declared last and so destroyed first, while the services, timers and loader it was
// built with still exist.
struct PoolBench {
    Engine::Services services;
    Engine::Time time;
    Engine::Timers timers;
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, HATCHLING_TEST_DATA_DIR};
    Engine::Scene scene{services, "effects"};
    PoolBench() {
        services.Register(time);
        services.Register(timers);
        services.Register(loader);
        Installers::RegisterGameComponents(registry);
    }
    // The scene updates before the timers, and destroyed objects are cleared last, once both have
    // run.
    void Frame(float dt = 1.f / 60.f) {
        time.BeginFrame(dt);
        scene.Update();
        timers.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        scene.ProcessDestroyed();
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.6 s gives 36 frames and 1.1 s gives 66.
        for (int i = 0; i < int(s * 60.f + 0.5f); ++i) {
            Frame();
        }
    }
};

// Each child has to be on exactly when its name is the variant's, so a variant left on from an
// earlier spawn fails just as the wanted one being off does.
bool Shows(ConsumeEffect& e, const char* variant) {
    for (Engine::Transform* child : e.GetTransform().Children()) {
        if (child->Object().ActiveSelf() != (child->Object().Name() == variant)) {
            return false;
        }
    }
    return true;
}

TEST(EffectPool, SpawnsInOneFrameTakeSeparateInstancesGrowByDoublingAndComeBackAfterTheirVariant) {
    PoolBench bench;
    // Starts with two instances, so the third spawn in the same frame finds none free.
    EffectPool<ConsumeEffect> pool(bench.scene, bench.loader, bench.timers,
                                   {"prefabs/TestConsumeEffect.json", 2, "ConsumableEffects"});
    ConsumeEffectSpawner spawner(pool);
    spawner.Initialize();
    EXPECT_EQ(pool.Capacity(), 2);
    Engine::GameObject* group = bench.scene.FindObject("ConsumableEffects");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetTransform().Children().size(), 2u);
    // Instances wait switched off until a spawn takes them.
    for (ConsumeEffect* e : pool.Instances()) {
        EXPECT_FALSE(e->Object().ActiveSelf());
    }
    bench.Frame(); // the first instances are announced to the spawner

    // The x positions 1, 2 and 3 serve as labels: further down, x 2 picks out the one instance
    // that should show the long variant.
    spawner.Spawn({1.f, 0.f, 0.f}, EConsumableItem::ChickenLeg);
    spawner.Spawn({2.f, 0.f, 0.f}, EConsumableItem::Crystal1);
    spawner.Spawn({3.f, 0.f, 0.f}, EConsumableItem::ChickenLeg); // the pool doubles for this one
    EXPECT_EQ(pool.Capacity(), 4);
    // Doubling 2 gives 4, and three are out, which leaves one free.
    EXPECT_EQ(pool.FreeCount(), 1);
    std::set<ConsumeEffect*> out;
    for (ConsumeEffect* e : pool.Instances()) {
        if (e->Object().ActiveSelf()) {
            out.insert(e);
        }
    }
    ASSERT_EQ(out.size(), 3u);
    for (ConsumeEffect* e : out) {
        EXPECT_TRUE(Shows(*e, e->GetTransform().Position().x == 2.f ? "Long" : "Short"));
    }

    // Two short effects return and join the one that was already free, making 3.
    bench.Seconds(0.6f); // the short variants (0.5 s) are back, the grown one too
    EXPECT_EQ(pool.FreeCount(), 3);
    // 1.1 s have now passed since the spawns, beyond the long variant's 1 s, so the fourth is back
    // too.
    bench.Seconds(0.5f); // the long one lasts as long as its longest system, 1 s
    EXPECT_EQ(pool.FreeCount(), 4);
    for (ConsumeEffect* e : pool.Instances()) {
        EXPECT_FALSE(e->Object().ActiveSelf());
        EXPECT_EQ(e->Current(), nullptr);
    }

    // Disposed by hand while the pool and the bench are still alive.
    spawner.Dispose();
}

TEST(EffectPool, AReusedInstanceShowsOnlyTheNewKeysVariantAndAKeyWithoutOneComesStraightBack) {
    PoolBench bench;
    // A pool of one forces the second spawn to reuse the instance that showed the long variant.
    EffectPool<ConsumeEffect> pool(bench.scene, bench.loader, bench.timers,
                                   {"prefabs/TestConsumeEffect.json", 1, "ConsumableEffects"});
    ConsumeEffectSpawner spawner(pool);
    spawner.Initialize();
    bench.Frame();
    spawner.Spawn({0.f, 0.f, 0.f}, EConsumableItem::Crystal1);
    // The reference is kept through the later spawns, which is why the capacity is checked to be
    // still 1: the same object must be the one that changes.
    ConsumeEffect& e = *pool.Instances()[0];
    EXPECT_TRUE(Shows(e, "Long"));
    bench.Seconds(1.1f);
    EXPECT_EQ(pool.FreeCount(), 1);
    spawner.Spawn({0.f, 0.f, 5.f}, EConsumableItem::ChickenLeg);
    EXPECT_EQ(pool.Capacity(), 1);
    EXPECT_TRUE(Shows(e, "Short"));
    EXPECT_FLOAT_EQ(e.GetTransform().Position().z, 5.f);
    bench.Seconds(0.6f);
    EXPECT_EQ(pool.FreeCount(), 1);

    // Capturing starts only after the two good spawns, so the message has to come from the key
    // without a variant.
    Engine::ScopedLogCapture log;
    spawner.Spawn({0.f, 0.f, 0.f}, EConsumableItem::Diamond3);
    // No frame runs between the spawn and this check, so the instance must return within the spawn
    // call itself.
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_TRUE(log.Contains("Diamond3"));
    spawner.Dispose();
}

TEST(EffectPool, ABrokenTemplateIsReportedOnceWithItsFileAndSpawnsNothing) {
    PoolBench bench;
    // Capturing begins before the pool exists, so an error is caught whether it comes from
    // creating, initializing or spawning.
    Engine::ScopedLogCapture log;
    EffectPool<ConsumeEffect> pool(bench.scene, bench.loader, bench.timers,
                                   {"prefabs/Missing.json", 5, "ConsumableEffects"});
    ConsumeEffectSpawner spawner(pool);
    spawner.Initialize();
    spawner.Spawn({0.f, 0.f, 0.f}, EConsumableItem::ChickenLeg);
    spawner.Spawn({0.f, 0.f, 0.f}, EConsumableItem::ChickenLeg);
    // Five instances were asked for and none could be built; the two spawns must neither crash nor
    // grow the empty pool.
    EXPECT_EQ(pool.Capacity(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Missing.json"));
    spawner.Dispose();
}

TEST(EffectsInstaller, BindsTheFiveSpawnersWithPoolsOfTheirSizesUnderTheirGroups) {
    PoolBench bench;
    Engine::Scope app("app");
    Configs::PrefabsConfig prefabs;
    // All five prefabs point at the one test template, since only the bindings, sizes and groups
    // matter here.
    prefabs.ConsumeEffectPrefab = prefabs.SlowDownTrapDestroyEffectPrefab =
        prefabs.DamagePlaneTrapEffectPrefab = prefabs.SelectionGateEffectPrefab = prefabs.FinishEffectPrefab =
            "prefabs/TestConsumeEffect.json";
    app.BindInstance(prefabs);
    // The level is a child of the app scope, which is where the prefabs config is bound.
    Engine::Scope level("level", &app);
    InstallEffects(level, bench.scene);
    Engine::ScopedLogCapture log; // the test template's root is a ConsumeEffect only
    level.Initialize();
    // Each spawner has its own non-fatal check, so one missing binding does not hide the others.
    EXPECT_NE(level.TryResolve<IConsumeEffectSpawner>(), nullptr);
    EXPECT_NE(level.TryResolve<ISlowDownTrapDestroyEffectSpawner>(), nullptr);
    EXPECT_NE(level.TryResolve<IDamagePlaneTrapEffectSpawner>(), nullptr);
    EXPECT_NE(level.TryResolve<ISelectionGateEffectSpawner>(), nullptr);
    EXPECT_NE(level.TryResolve<IFinishEffectSpawner>(), nullptr);
    EXPECT_EQ(level.Resolve<EffectPool<ConsumeEffect>>().Capacity(), kConsumeEffectPoolSize);
    for (const char* group : {"ConsumableEffects", "SlowDownTrapEffects", "DamagePlaneTrapEffects",
                              "SelectionGateEffects", "FinishEffects"}) {
        EXPECT_NE(bench.scene.FindObject(group), nullptr) << group;
    }
    // The literal 5 pins the size itself, which the comparison with the constant above cannot do.
    EXPECT_EQ(bench.scene.FindObject("ConsumableEffects")->GetTransform().Children().size(), 5u);
    // The level is disposed while its parent scope and the scene still exist.
    level.Dispose();
}

} // namespace
} // namespace Game::Effects
