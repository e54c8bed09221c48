// Start health, the health handler and the bar recomputation on a new skin.
#include "game/hero/HeroEvolveController.h"

#include <algorithm>

namespace Game::Hero {

HeroEvolveController::HeroEvolveController(HeroEvolveDependencies dependencies)
    : _d(std::move(dependencies)) {}

float HeroEvolveController::BaseHealthPoints() const {
    return _d.heroBuilder.CurrentSkinData().MaxHealthPoints * _d.heroConfig.BaseHealthPointsRate;
}

const IEvolveStrategy& HeroEvolveController::EffectiveStrategy() const {
    return _d.heroDataStorage.IsDevolutionFinal() ? _evolveStrategyForDevolutionFinal : _d.evolveStrategy;
}

void HeroEvolveController::Initialize() {
    auto& data = _d.heroDataStorage;
    _lifetimeDisposables += _d.levelEvents.OnLevelStarted.Subscribe([this] { _levelStarted = true; });
    if (_d.levelType == ELevelType::Bonus) {
        data.HealthPoints() = _d.heroBuilder.CurrentSkinData().MaxHealthPoints;
    } else {
        data.HealthPoints() = BaseHealthPoints();
        // Sets the start health rather than multiplying the current one, and only before the
        // level starts: values arriving mid-level must not multiply food already eaten.
        _lifetimeDisposables += _d.remoteConfigsManager.IsRemoteConfigsReady().Subscribe([this](bool) {
            if (!_levelStarted) {
                _d.heroDataStorage.HealthPoints() =
                    BaseHealthPoints() * _d.remoteConfigsManager.HeroStartHealthMultiplier();
            }
        });
    }
    _lifetimeDisposables += data.HealthPoints().Subscribe([this](float health) {
        const EHeroState state = _d.heroFsm.State();
        if (state != EHeroState::Evolve && state != EHeroState::Dead) {
            OnHealthChanged(health);
        }
    });
    _lifetimeDisposables += data.EvolutionNumber().Subscribe([this](int number) {
        const float max = _d.heroBuilder.GetSkinDataByEvolutionNumber(number).MaxHealthPoints;
        _d.heroDataStorage.EvolveRate() = EffectiveStrategy().RecalcEvolutionRate(
            _d.heroDataStorage.HealthPoints().Value(), max, BaseHealthPoints());
    });
}

void HeroEvolveController::Dispose() {
    _lifetimeDisposables.Clear();
}

void HeroEvolveController::OnHealthChanged(float health) {
    auto& data = _d.heroDataStorage;
    if (_d.heroFsm.State() == EHeroState::Win) {
        return;
    }
    if (_skipHealthPointsChange) {
        _skipHealthPointsChange = false;
        return;
    }
    const int maxIndex = _d.heroBuilder.MaxIndex();
    EvolveProcessInput input;
    input.Health = health;
    input.MaxHealth = _d.heroBuilder.CurrentSkinData().MaxHealthPoints;
    input.BaseHealth = BaseHealthPoints();
    input.EvolutionNumber = data.EvolutionNumber().Value();
    input.MinEvolutionNumber = 0;
    input.MaxEvolutionNumber = maxIndex;
    // The hatch target stays within this level's chain, which may be shorter than the
    // configured list of skins.
    input.EvolutionUpgrade = std::min(data.EvolutionUpgradeLevel(), maxIndex);
    input.IsEgg = data.IsEgg();
    EvolveProcessResult result = EffectiveStrategy().Process(input);
    if (!result.LevelFailed && result.EvolutionNumber > input.EvolutionNumber + 1) {
        // The egg hatched straight into a later creature (the evolution upgrade): it starts that
        // creature as if it had grown into it from the one before, not with the egg's own small
        // base health. Otherwise buying the upgrade put a big, slow-to-heal creature on the track
        // with less health than a plain hatchling, and upgrades made levels harder.
        const int before = result.EvolutionNumber - 1;
        result.Health = _d.heroBuilder.GetSkinDataByEvolutionNumber(before).MaxHealthPoints *
                        _d.heroConfig.BaseHealthPointsRate;
    }

    if (result.LevelFailed && !data.IsDevolutionFinal() && _d.remoteConfigsManager.IsDeathActivated()) {
        _d.levelEvents.EndLevel(false);
        return;
    }
    data.EvolveRate() = result.EvolutionRate;
    if (data.HealthPoints().Value() != result.Health) {
        _skipHealthPointsChange = true;
        data.HealthPoints() = result.Health;
    }
    if (result.EvolutionNumber != data.EvolutionNumber().Value()) {
        _d.heroView.SetRageState(false);
        data.EvolutionNumber() = result.EvolutionNumber;
        _d.heroFsm.Enter(EHeroState::Evolve);
    }
    if (result.EvolutionNumber == 0 && data.IsDevolutionFinal()) {
        _d.heroFacade.SetDevolutionBehavior(false);
        _d.heroFacade.StopHero(true);
        _d.levelEvents.EndLevel(true);
    }
}

} // namespace Game::Hero
