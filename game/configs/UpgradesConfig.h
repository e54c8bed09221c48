// Price and value of every level of the two upgrades, and the hero's bounce on a purchase.
#pragma once

#include "game/core/Enumerations.h"

#include <string>
#include <vector>

namespace Game::Configs {

struct UpgradeData {
    int Price = 0;
    int Value = 0;
    bool ByAd = false;
    template <class V> void Visit(V& v) {
        v("Price", Price, {.min = 0});
        v("Value", Value);
        v("ByAd", ByAd);
    }
    bool operator==(const UpgradeData&) const = default;
};

struct UpgradesConfig {
    std::vector<UpgradeData> EvolutionUpgrades;
    std::vector<UpgradeData> DamageUpgrades;
    float TimeToReachBoxBonus = 1.5f;
    float BounceDuration = 0.f;
    float BounceScale = 0.f;
    std::string BounceEase = "Linear"; // a tween easing name

    // EvolutionUpgrades for Evolution, DamageUpgrades for Damage, nothing otherwise.
    const std::vector<UpgradeData>* GetData(EUpgrade upgrade) const {
        switch (upgrade) {
        case EUpgrade::Evolution:
            return &EvolutionUpgrades;
        case EUpgrade::Damage:
            return &DamageUpgrades;
        default:
            return nullptr;
        }
    }

    template <class V> void Visit(V& v) {
        v("EvolutionUpgrades", EvolutionUpgrades, {.nonEmpty = true});
        v("DamageUpgrades", DamageUpgrades, {.nonEmpty = true});
        v("TimeToReachBoxBonus", TimeToReachBoxBonus, {.min = 0});
        v("BounceDuration", BounceDuration, {.min = 0});
        v("BounceScale", BounceScale);
        v("BounceEase", BounceEase);
    }
};

} // namespace Game::Configs
