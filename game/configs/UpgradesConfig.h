// Price and value of every level of the two upgrades, and the hero's bounce on a purchase.
#pragma once

#include "game/configs/ConfigRules.h"
#include "game/configs/EaseName.h"
#include "game/vocabulary/Enumerations.h"

#include <string>
#include <vector>

namespace Game::Configs {

struct UpgradeData {
    int Price = 0;
    int Value = 0;
    bool ByAd = false;
    template <class V> void Visit(V& v) {
        v("Price", Price, Rules::NonNegative);
        v("Value", Value, Rules::NonNegative);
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
    EaseName BounceEase = "Linear";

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
        // Entry 0 is the level every player starts with, so neither list may be empty.
        v("EvolutionUpgrades", EvolutionUpgrades, Rules::RequiredList);
        v("DamageUpgrades", DamageUpgrades, Rules::RequiredList);
        v("TimeToReachBoxBonus", TimeToReachBoxBonus, Rules::NonNegativeOptional);
        v("BounceDuration", BounceDuration, Rules::NonNegative);
        v("BounceScale", BounceScale, Rules::NonNegative);
        v("BounceEase", BounceEase, Rules::Required);
    }
};

} // namespace Game::Configs
