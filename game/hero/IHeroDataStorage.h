// The hero's observable numbers: health (which is also its experience), rage, evolution, the
// boss-fight values and the upgrade figures. Other parts read them and change them through the
// hero's facade.
#pragma once

#include "engine/core/ObservableValue.h"
#include "engine/core/Signal.h"

namespace Game::Hero {

class IHeroDataStorage {
public:
    virtual ~IHeroDataStorage() = default;

    virtual Engine::ObservableValue<int>& RagePoints() = 0;
    virtual Engine::ObservableValue<float>& HealthPoints() = 0;
    virtual Engine::ObservableValue<float>& RageRate() = 0;
    virtual Engine::ObservableValue<float>& EvolveRate() = 0;
    virtual Engine::ObservableValue<int>& EvolutionNumber() = 0;
    virtual Engine::Signal<>& OnEvolved() = 0;
    virtual Engine::ObservableValue<float>& BattleHealthPoints() = 0;
    virtual Engine::ObservableValue<float>& BattleHealthRate() = 0;
    virtual Engine::ObservableValue<float>& BattlePower() = 0;
    virtual Engine::ObservableValue<int>& HeroEvolutionUpgrade() = 0;
    virtual Engine::ObservableValue<int>& HeroDamage() = 0;

    virtual bool IsDevolutionFinal() const = 0;
    virtual void SetIsDevolutionFinal(bool value) = 0;
    virtual float HeroRageDuration() const = 0;
    // The skin an egg hatches into; capped by the configured skins, not by the level's chain.
    virtual int EvolutionUpgradeLevel() const = 0;
    virtual bool IsEgg() const = 0;
};

} // namespace Game::Hero
