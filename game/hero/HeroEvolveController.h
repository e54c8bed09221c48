// Watches the hero's health and, through the version's evolve strategy, evolves the hero,
// lets it fall back, or ends the level.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/configs/HeroConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/EvolveStrategies.h"
#include "game/hero/HeroFSM.h"
#include "game/hero/IHeroBuilder.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"
#include "game/hero/IHeroView.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Hero {

// Turns changes of health into an evolution step, a new fill rate or the end of the level.
// Initialize writes the start health and then subscribes; outside Evolve and Dead the values go to
// OnHealthChanged, which asks the strategy and writes its result back. The handlers capture this
// object, so Dispose must drop them before it is destroyed.
struct HeroEvolveDependencies {
    HeroFSM& heroFsm;
    IHeroView& heroView;
    Core::LevelEvents& levelEvents;
    IHeroDataStorage& heroDataStorage;
    const Configs::HeroConfig& heroConfig;
    IHeroBuilder& heroBuilder;
    ELevelType levelType;
    const IEvolveStrategy& evolveStrategy;
    IHeroFacade& heroFacade;
    Remote::IRemoteConfigsManager& remoteConfigsManager;
};

class HeroEvolveController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    explicit HeroEvolveController(HeroEvolveDependencies dependencies);

    void Initialize() override;
    void Dispose() override;

    float BaseHealthPoints() const;

private:
    const IEvolveStrategy& EffectiveStrategy() const;
    void OnHealthChanged(float health);

    HeroEvolveDependencies _d;
    Engine::SubscriptionBag _lifetimeDisposables;
    // Stands in for the injected strategy while the storage reports the devolution final.
    EvolveStrategyDecrease _evolveStrategyForDevolutionFinal;
    // Raised just before the controller writes health itself, so that its own write is not
    // processed again.
    bool _skipHealthPointsChange = false;
    // Once true, late remote values no longer overwrite the start health.
    bool _levelStarted = false;
};

} // namespace Game::Hero
