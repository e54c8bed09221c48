// Each spawner is bound by interfaces, then its pool, which builds its first instances when the
// spawner is created as the scope initialises.
#include "game/effects/EffectsInstaller.h"

#include "engine/di/Scope.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/time/Timers.h"
#include "game/configs/PrefabsConfig.h"
#include "game/effects/EffectSpawners.h"

namespace Game::Effects {

namespace {

// Bind registers two factories per effect kind, one for the spawner and one for its pool, and
// InstallEffects calls it once for each kind. Resolving a spawner resolves its pool, whose
// constructor makes the instances, so nothing is instantiated while the bindings are being made.
template <class TSpawner, class TInterface, class TEffect>
void Bind(Engine::Scope& scope, Engine::Scene& scene, std::string Configs::PrefabsConfig::*prefab, int size,
          const char* group) {
    scope.BindInterfaces<TSpawner, TInterface>(
        [](Engine::Scope& s) { return std::make_unique<TSpawner>(s.Resolve<EffectPool<TEffect>>()); });
    // The scene is captured by reference and must still exist when the factory runs. The member
    // pointer picks the template path out of PrefabsConfig only at that point.
    scope.BindClass<EffectPool<TEffect>>([&scene, prefab, size, group](Engine::Scope& s) {
        Engine::Services& services = scene.GetServices();
        const auto& prefabs = s.Resolve<Configs::PrefabsConfig>();
        return std::make_unique<EffectPool<TEffect>>(scene, services.Get<Engine::SceneLoader>(),
                                                     services.Get<Engine::Timers>(),
                                                     EffectPoolSettings{prefabs.*prefab, size, group});
    });
}

} // namespace

void InstallEffects(Engine::Scope& scope, Engine::Scene& scene) {
    using P = Configs::PrefabsConfig;
    // Starts with 5 instances; a sixth effect playing at the same time makes the pool grow by its
    // current size, to 10.
    Bind<ConsumeEffectSpawner, IConsumeEffectSpawner, ConsumeEffect>(
        scope, scene, &P::ConsumeEffectPrefab, kConsumeEffectPoolSize, "ConsumableEffects");
    Bind<SlowDownTrapDestroyEffectSpawner, ISlowDownTrapDestroyEffectSpawner, SlowDownTrapDestroyEffect>(
        scope, scene, &P::SlowDownTrapDestroyEffectPrefab, kSlowDownTrapEffectPoolSize,
        "SlowDownTrapEffects");
    // The largest pool: 10 instances are made up front, and an eleventh simultaneous effect would
    // take it to 20.
    Bind<DamagePlaneTrapEffectSpawner, IDamagePlaneTrapEffectSpawner, DamagePlaneTrapEffect>(
        scope, scene, &P::DamagePlaneTrapEffectPrefab, kDamagePlaneTrapEffectPoolSize,
        "DamagePlaneTrapEffects");
    Bind<SelectionGateEffectSpawner, ISelectionGateEffectSpawner, SelectionGateEffect>(
        scope, scene, &P::SelectionGateEffectPrefab, kSelectionGateEffectPoolSize, "SelectionGateEffects");
    Bind<FinishEffectSpawner, IFinishEffectSpawner, FinishEffect>(scope, scene, &P::FinishEffectPrefab,
                                                                  kFinishEffectPoolSize, "FinishEffects");
}

} // namespace Game::Effects
