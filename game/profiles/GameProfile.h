// The player's persistent progress: level, coins, upgrade levels, skin progress, reward-box
// bonuses and consent. One instance exists for the whole run and is shared by reference.
#pragma once

#include "engine/core/ObservableValue.h"

#include <cstdint>

namespace Game::Profiles {

// The largest values the profile holds. Far beyond what play reaches, and low enough that the
// arithmetic done on them (a level label, the next level, an upgrade sum) cannot overflow; the
// save reader refuses anything outside them and every change saturates at them, so the game
// never writes a save it would refuse.
struct ProfileLimits {
    static constexpr int32_t MaxLevelNumber = 1'000'000'000;
    static constexpr int32_t MaxLevelsPlayed = 1'000'000'000;
    static constexpr int64_t MaxCoins = 1'000'000'000'000'000;
    static constexpr int64_t MinCoins = -MaxCoins;
    static constexpr int32_t MaxUpgradeLevel = 1'000'000;
    static constexpr int32_t MaxSkinLevel = 1'000'000;
    static constexpr int32_t MaxPercentToNextSkin = 1'000'000;
    static constexpr int32_t MaxBoxBonus = 1'000'000;
};

class GameProfile {
public:
    GameProfile() = default;
    GameProfile(const GameProfile&) = delete;
    GameProfile& operator=(const GameProfile&) = delete;

    // Members in their stored order.
    bool HasUserConsent = false;
    int32_t LevelNumber = 1;
    Engine::ObservableValue<int64_t> Coins{0};
    Engine::ObservableValue<int32_t> HeroDamageLevel{0};
    Engine::ObservableValue<int32_t> HeroRageDurationLevel{0};
    Engine::ObservableValue<int32_t> CurrentSkinLevel{0};
    Engine::ObservableValue<int32_t> PercentToNextSkin{0};
    bool IsCurrentSkinAdvanced = false;
    int32_t LevelsPlayed = 0;
    Engine::ObservableValue<int32_t> DamageBoxBonus{0};
    Engine::ObservableValue<int32_t> EvolutionBoxBonus{0};
    int32_t LastDamageBoxBonus = 0;
    int32_t LastEvolutionBoxBonus = 0;
};

} // namespace Game::Profiles
