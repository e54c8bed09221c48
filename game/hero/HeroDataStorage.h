// The level's store of the hero's numbers, with the upgrade figures taken from the profile.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/configs/FinishesConfig.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/HeroConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/profiles/GameProfile.h"

namespace Game::Hero {

// Holds the hero's numbers for one level as observable values that other code reads, writes and
// subscribes to through the interface. Most accessors hand out mutable references to the members,
// so a write anywhere reaches the subscribers of that same value. The upgrade totals and the
// battle health rate are instead derived inside the class, by callbacks that Initialize sets up.
// Until Initialize runs, the values are the zeros given below.
class HeroDataStorage final : public IHeroDataStorage,
                              public Engine::IInitializable,
                              public Engine::IDisposable {
public:
    HeroDataStorage(const Configs::HeroConfig& heroConfig, const Configs::GameplayConfig& gameplayConfig,
                    const Configs::UpgradesConfig& upgradesConfig,
                    const Configs::FinishesConfig& finishesConfig, const Configs::SkinsConfig& skinsConfig,
                    Profiles::GameProfile& gameProfile);

    void Initialize() override;
    void Dispose() override;

    Engine::ObservableValue<int>& RagePoints() override { return _ragePoints; }
    Engine::ObservableValue<float>& HealthPoints() override { return _healthPoints; }
    Engine::ObservableValue<float>& RageRate() override { return _rageRate; }
    Engine::ObservableValue<float>& EvolveRate() override { return _evolveRate; }
    Engine::ObservableValue<int>& EvolutionNumber() override { return _evolutionNumber; }
    Engine::Signal<>& OnEvolved() override { return _onEvolved; }
    Engine::ObservableValue<float>& BattleHealthPoints() override { return _battleHealthPoints; }
    Engine::ObservableValue<float>& BattleHealthRate() override { return _battleHealthRate; }
    Engine::ObservableValue<float>& BattlePower() override { return _battlePower; }
    Engine::ObservableValue<int>& HeroEvolutionUpgrade() override { return _heroEvolutionUpgrade; }
    Engine::ObservableValue<int>& HeroDamage() override { return _heroDamage; }

    bool IsDevolutionFinal() const override { return _isDevolutionFinal; }
    void SetIsDevolutionFinal(bool value) override { _isDevolutionFinal = value; }
    float HeroRageDuration() const override { return _heroRageDuration; }
    int EvolutionUpgradeLevel() const override;
    // The first place in the chain counts as the egg, so falling back to number 0 makes the hero
    // an egg again.
    bool IsEgg() const override { return _evolutionNumber.Value() == 0; }

private:
    void ApplyEvolutionUpgrade(int level);
    void ApplyDamageUpgrade(int level);

    // These are references, not copies: the upgrade callbacks read the configs and the profile
    // long after construction.
    const Configs::HeroConfig& _heroConfig;
    const Configs::GameplayConfig& _gameplayConfig;
    const Configs::UpgradesConfig& _upgradesConfig;
    const Configs::FinishesConfig& _finishesConfig;
    const Configs::SkinsConfig& _skinsConfig;
    Profiles::GameProfile& _gameProfile;

    Engine::ObservableValue<int> _ragePoints{0};
    Engine::ObservableValue<float> _healthPoints{0.f};
    Engine::ObservableValue<float> _rageRate{0.f};
    Engine::ObservableValue<float> _evolveRate{0.f};
    Engine::ObservableValue<int> _evolutionNumber{0};
    Engine::Signal<> _onEvolved;
    Engine::ObservableValue<float> _battleHealthPoints{0.f};
    // Follows the battle health points as a share of the configured start value, so half the
    // points left gives 0.5. Change the points, not this, or the next change of the points
    // overwrites it.
    Engine::ObservableValue<float> _battleHealthRate{0.f};
    Engine::ObservableValue<float> _battlePower{0.f};
    // Counted in points, not skins; EvolutionUpgradeLevel turns it into a skin index.
    Engine::ObservableValue<int> _heroEvolutionUpgrade{0};
    Engine::ObservableValue<int> _heroDamage{0};
    bool _isDevolutionFinal = false;
    // Copied from the gameplay config once in Initialize, so a later change to the config does not
    // reach it.
    float _heroRageDuration = 0.f;
    // The callbacks held here capture this object, so they must not outlive it.
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Hero
