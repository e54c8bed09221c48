// Rules of a run: the hero's sideways limit, rage, rewards and finish multipliers, reward-box
// and environment-setting rhythm, decoration movement.
#pragma once

#include "engine/core/Math.h"
#include "game/configs/ConfigRules.h"
#include "game/vocabulary/GenerationKinds.h"

#include <vector>

namespace Game::Configs {

struct GameplayConfig {
    float HeroMaxPathDeviation = 0.f; // kept for the authoring tool
    int AbsBorderPositionX = 6;
    int RageAmountToEnrage = 100;
    float DefaultRageStateDuration = 0.f;
    float RageToDurationMultiplier = 0.f;
    int LevelMoneyReward = 0;
    std::vector<float> BattleRewardMultiplier;
    std::vector<float> DevolutionRewardMultiplier;
    std::vector<float> WallsRewardMultiplier;
    float SkinProgressAnimationDuration = 0.f;
    Engine::Vec3 MeteoriteBias{0.f};
    Engine::Vec3 DecorBias{0.f};
    int BoxesPeriodicity = 3;
    int SettingPeriodicity = 5;
    std::vector<ESettingType> DefaultSettingsOrder;

    template <class V> void Visit(V& v) {
        v("HeroMaxPathDeviation", HeroMaxPathDeviation, Rules::NonNegativeOptional);
        v("AbsBorderPositionX", AbsBorderPositionX, {.min = 0});
        // 0 would enrage the hero on every pickup.
        v("RageAmountToEnrage", RageAmountToEnrage, {.min = 1});
        v("DefaultRageStateDuration", DefaultRageStateDuration, Rules::NonNegative);
        v("RageToDurationMultiplier", RageToDurationMultiplier, Rules::NonNegative);
        v("LevelMoneyReward", LevelMoneyReward, Rules::NonNegative);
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
