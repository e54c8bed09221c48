// Spawners of the pooled effects: each hands spawns to its pool and returns every instance to
// the pool when the instance says it has finished.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/effects/EffectPool.h"
#include "game/effects/IEffectSpawners.h"
#include "game/effects/PooledEffects.h"

namespace Game::Effects {

// One template carries the whole spawn and return cycle for every pooled kind. Spawn takes an
// instance from the pool, the instance fires OnStop when its time is up, and the handler set up in
// Initialize despawns it. The classes below only fix the effect and interface types and inherit
// the constructor.
template <class TEffect, class TInterface>
class BaseEffectCollectionSpawner : public TInterface,
                                    public Engine::IInitializable,
                                    public Engine::IDisposable {
public:
    using Key = typename TEffect::KeyType;

    explicit BaseEffectCollectionSpawner(EffectPool<TEffect>& pool) : _pool(pool) {}

    // Must run before the frame after the pool was built, since OnCreate fires then for the first
    // instances and is not repeated for late subscribers.
    void Initialize() override {
        _lifetimeDisposables += _pool.OnCreate.Subscribe([this](TEffect& instance) {
            // Subscribed once per instance, not per spawn, so a reused instance is given back once
            // each time it stops. Instances added when the pool grows arrive here too.
            _lifetimeDisposables +=
                instance.OnStop.Subscribe([this](TEffect& stopped) { _pool.Despawn(stopped); });
        });
    }

    void Dispose() override { _lifetimeDisposables.Clear(); }

    void Spawn(Engine::Vec3 position, Key type) override {
        TEffect* instance = _pool.Spawn(position, type);
        // The instance is null when the template is broken; Current is empty when Reinitialize
        // matched no variant and so started no timer.
        if (instance && !instance->Current()) {
            _pool.Despawn(*instance); // no variant for the key: nothing will ever stop it
        }
    }

private:
    // Held by reference, so the pool must outlive the spawner.
    EffectPool<TEffect>& _pool;
    Engine::SubscriptionBag _lifetimeDisposables;
};

class ConsumeEffectSpawner final : public BaseEffectCollectionSpawner<ConsumeEffect, IConsumeEffectSpawner> {
    using BaseEffectCollectionSpawner::BaseEffectCollectionSpawner;
};
class SlowDownTrapDestroyEffectSpawner final
    : public BaseEffectCollectionSpawner<SlowDownTrapDestroyEffect, ISlowDownTrapDestroyEffectSpawner> {
    using BaseEffectCollectionSpawner::BaseEffectCollectionSpawner;
};
class DamagePlaneTrapEffectSpawner final
    : public BaseEffectCollectionSpawner<DamagePlaneTrapEffect, IDamagePlaneTrapEffectSpawner> {
    using BaseEffectCollectionSpawner::BaseEffectCollectionSpawner;
};
class SelectionGateEffectSpawner final
    : public BaseEffectCollectionSpawner<SelectionGateEffect, ISelectionGateEffectSpawner> {
    using BaseEffectCollectionSpawner::BaseEffectCollectionSpawner;
};
class FinishEffectSpawner final : public BaseEffectCollectionSpawner<FinishEffect, IFinishEffectSpawner> {
    using BaseEffectCollectionSpawner::BaseEffectCollectionSpawner;
};

} // namespace Game::Effects
