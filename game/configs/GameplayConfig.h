// Rules of a run: the hero's sideways limit, rage, rewards and finish multipliers, reward-box
// and environment-setting rhythm, decoration movement.
#pragma once

#include "engine/core/Math.h"
#include "game/configs/ConfigRules.h"
#include "game/vocabulary/GenerationKinds.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace Game::Configs {

struct GameplayConfig {
    float HeroMaxPathDeviation = 0.f; // kept for the authoring tool
    int AbsBorderPositionX = 6;
    int RageAmountToEnrage = 100;
    float DefaultRageStateDuration = 0.f;
    float RageToDurationMultiplier = 0.f;
    int LevelMoneyReward = 0;
    // Coins a won level pays more for each level number after the first, so that rewards keep
    // up with the rising upgrade prices. 0: every level pays LevelMoneyReward.
    int LevelMoneyRewardGrowth = 0;
    std::vector<float> BattleRewardMultiplier;
    std::vector<float> DevolutionRewardMultiplier;
    std::vector<float> WallsRewardMultiplier;
    float SkinProgressAnimationDuration = 0.f;
    Engine::Vec3 MeteoriteBias{0.f};
    Engine::Vec3 DecorBias{0.f};
    int BoxesPeriodicity = 3;
    int SettingPeriodicity = 5;
    std::vector<ESettingType> DefaultSettingsOrder;

    // The base reward of a won level (before the finish's multiplier) at a level number from 1,
    // held within int.
    int LevelMoneyRewardAt(int levelNumber) const {
        const int64_t reward = int64_t(LevelMoneyReward) +
                               int64_t(LevelMoneyRewardGrowth) * int64_t(std::max(levelNumber - 1, 0));
        return int(std::min<int64_t>(reward, std::numeric_limits<int>::max()));
    }

    template <class V> void Visit(V& v) {
        v("HeroMaxPathDeviation", HeroMaxPathDeviation, Rules::NonNegativeOptional);
        v("AbsBorderPositionX", AbsBorderPositionX, {.min = 0});
        // 0 would enrage the hero on every pickup.
        v("RageAmountToEnrage", RageAmountToEnrage, {.min = 1});
        v("DefaultRageStateDuration", DefaultRageStateDuration, Rules::NonNegative);
        v("RageToDurationMultiplier", RageToDurationMultiplier, Rules::NonNegative);
        v("LevelMoneyReward", LevelMoneyReward, Rules::NonNegative);
        v("LevelMoneyRewardGrowth", LevelMoneyRewardGrowth, Rules::NonNegativeOptional);
        v("BattleRewardMultiplier", BattleRewardMultiplier, {.required = true, .min = 0.0, .nonEmpty = true});
        v("DevolutionRewardMultiplier", DevolutionRewardMultiplier,
          {.required = true, .min = 0.0, .nonEmpty = true});
        v("WallsRewardMultiplier", WallsRewardMultiplier, {.required = true, .min = 0.0, .nonEmpty = true});
        v("SkinProgressAnimationDuration", SkinProgressAnimationDuration, Rules::NonNegative);
        v("MeteoriteBias", MeteoriteBias, Rules::Required);
        v("DecorBias", DecorBias, Rules::Required);
        // Both are divisors of the level position.
        v("BoxesPeriodicity", BoxesPeriodicity, {.min = 1});
        v("SettingPeriodicity", SettingPeriodicity, {.min = 1});
        v("DefaultSettingsOrder", DefaultSettingsOrder, Rules::RequiredList);
    }
};

} // namespace Game::Configs
