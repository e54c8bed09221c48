// Start values of the hero's store and the two upgrade sums.
#include "game/hero/HeroDataStorage.h"

#include "engine/core/Saturating.h"

#include <algorithm>

namespace Game::Hero {

// Fills the hero's store from the configs and keeps two upgrade totals in step with the profile's
// levels. The constructor just keeps references, so the configs and the profile must outlive the
// store. Initialize sets the start values and subscribes, and Dispose ends the subscriptions.
HeroDataStorage::HeroDataStorage(const Configs::HeroConfig& heroConfig,
                                 const Configs::GameplayConfig& gameplayConfig,
                                 const Configs::UpgradesConfig& upgradesConfig,
                                 const Configs::FinishesConfig& finishesConfig,
                                 const Configs::SkinsConfig& skinsConfig, Profiles::GameProfile& gameProfile)
    : _heroConfig(heroConfig), _gameplayConfig(gameplayConfig), _upgradesConfig(upgradesConfig),
      _finishesConfig(finishesConfig), _skinsConfig(skinsConfig), _gameProfile(gameProfile) {}

void HeroDataStorage::Initialize() {
    _battleHealthPoints = float(_finishesConfig.BattleHealthPoints);
    _lifetimeDisposables += _battleHealthPoints.Subscribe(
        [this](float v) { _battleHealthRate = v / float(_finishesConfig.BattleHealthPoints); });
    // Despite its name, this profile level picks the entries of EvolutionUpgrades.
    _lifetimeDisposables +=
        _gameProfile.HeroRageDurationLevel.Subscribe([this](int level) { ApplyEvolutionUpgrade(level); });
    _lifetimeDisposables +=
        _gameProfile.HeroDamageLevel.Subscribe([this](int level) { ApplyDamageUpgrade(level); });
    _heroRageDuration = _gameplayConfig.DefaultRageStateDuration;
}

void HeroDataStorage::Dispose() {
    _lifetimeDisposables.Clear();
}

int HeroDataStorage::EvolutionUpgradeLevel() const {
    // Each full 100 points is worth one skin, starting from skin 1: 250 points give 3. The result
    // is capped at the last configured skin.
    return std::min(_heroEvolutionUpgrade.Value() / 100 + 1, int(_skinsConfig.Skins.size()) - 1);
}

void HeroDataStorage::ApplyEvolutionUpgrade(int level) {
    const auto& upgrades = _upgradesConfig.EvolutionUpgrades;
    // A level beyond the table leaves the previous total in place.
    if (level >= int(upgrades.size())) {
        return;
    }
    // Counts entry `level` itself (level + 1 entries), unlike the damage sum.
    int sum = 0;
    for (int i = 0; i <= level; ++i) {
        sum += upgrades[size_t(i)].Value;
    }
    _heroEvolutionUpgrade = Engine::SaturatingAdd(sum, _gameProfile.EvolutionBoxBonus.Value());
}

void HeroDataStorage::ApplyDamageUpgrade(int level) {
    const auto& upgrades = _upgradesConfig.DamageUpgrades;
    if (level >= int(upgrades.size())) {
        return;
    }
    int damage = _heroConfig.DefaultDamage;
    // Entry `level` is left out, so level 0 adds nothing; with entries 5, 10 and 20, level 2 adds
    // 15 to the default damage.
    for (int i = 0; i < level; ++i) {
        damage += upgrades[size_t(i)].Value;
    }
    _heroDamage = Engine::SaturatingAdd(damage, _gameProfile.DamageBoxBonus.Value());
}

} // namespace Game::Hero
