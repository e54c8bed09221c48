// The four finishes: the hero's battle, the boss, devolution and walls runs, overclocking.
#pragma once

#include "game/configs/ConfigRules.h"

#include <string>

namespace Game::Configs {

// Holds the tuning values of the finishes and describes them to a visitor. The member initialisers
// are the defaults, and Visit pairs each field with its key and its limits. Five fields must be
// written in the file: the four at the top and BossPlaneGradient. The others may be left out and
// then keep the value given here, so changing an initialiser changes every set that omits that
// key.
struct FinishesConfig {
    float AttackDelay = 0.f;
    // The initial 0 lies below the minimum of 1 in Visit, so a record built in code must set this
    // before the battle uses it as a divisor.
    int BattleHealthPoints = 0;
    float BattlePowerPerAttack = 0.f;
    float BattlePowerDecreaseSpeed = 0.f;
    float TimeToWinOnBossDeath = 8.f;
    double TimeInBlinking = 3.0;
    float FlyTime = 4.f;
    std::string BossPlaneGradient; // material path
    // On a scale of 0 to 100, unlike the 0 to 1 factors: 30 means 30 percent.
    float MaxLightningPercent = 30.f;
    float BossEvolutionBonusMultiplier = 1.f;
    float BossHeroDamageMultiplier = 1.f;
    float BossHealthPoints = 80.f;
    float BossDamage = 10.f;
    float BossAttackSpeed = 2.f;
    float BossMinFinalBlowPower = 10.f;
    float BossMaxFinalBlowPower = 900.f;
    float DevolutionFinishSpeed = 25.f;
    float WallsFinishSpeed = 25.f;
    float ExplodeForce = 48.f;
    float VanishDuration = 4.f;
    float EndLevelDelay = 1.f;
    float WallDamageMultiplier = 1.f;
    float WallsEvolutionBonusMultiplier = 2.f;
    float MaxTimeInOverclocking = 5.f;
    // A factor on the speed of game time: 1 is normal speed and 0.5 is half of it.
    float TimeScaleInOverclocking = 0.5f;
    float SectorFlashingDuration = 0.5f;
    int FlashingCount = 3;
    float ScrollerSpeed = 1.f;
    float OverclockingHeroDamageMultiplier = 1.f;

    // The visitor learns of a field only through this list, so a new member also needs a line here
    // or its key is never bound to it.
    template <class V> void Visit(V& v) {
        v("AttackDelay", AttackDelay, Rules::NonNegative);
        // The battle health rate divides by this.
        v("BattleHealthPoints", BattleHealthPoints, {.required = true, .min = 1});
        v("BattlePowerPerAttack", BattlePowerPerAttack, Rules::NonNegative);
        v("BattlePowerDecreaseSpeed", BattlePowerDecreaseSpeed, Rules::NonNegative);
        v("TimeToWinOnBossDeath", TimeToWinOnBossDeath, Rules::NonNegativeOptional);
        v("TimeInBlinking", TimeInBlinking, Rules::NonNegativeOptional);
        v("FlyTime", FlyTime, Rules::NonNegativeOptional);
        // Both a missing key and an empty string break this rule, as there is no default material
        // to fall back on.
        v("BossPlaneGradient", BossPlaneGradient, Rules::RequiredPath);
        v("MaxLightningPercent", MaxLightningPercent, {.min = 0.0, .max = 100.0});
        v("BossEvolutionBonusMultiplier", BossEvolutionBonusMultiplier, Rules::NonNegativeOptional);
        v("BossHeroDamageMultiplier", BossHeroDamageMultiplier, Rules::NonNegativeOptional);
        // Optional but bounded: leaving the key out gives 80, while writing 0 is outside the
        // limit.
        v("BossHealthPoints", BossHealthPoints, {.min = 1.0});
        v("BossDamage", BossDamage, Rules::NonNegativeOptional);
        v("BossAttackSpeed", BossAttackSpeed, Rules::NonNegativeOptional);
        v("BossMinFinalBlowPower", BossMinFinalBlowPower, Rules::NonNegativeOptional);
        v("BossMaxFinalBlowPower", BossMaxFinalBlowPower, Rules::NonNegativeOptional);
        v("DevolutionFinishSpeed", DevolutionFinishSpeed, Rules::NonNegativeOptional);
        v("WallsFinishSpeed", WallsFinishSpeed, Rules::NonNegativeOptional);
        v("ExplodeForce", ExplodeForce, Rules::NonNegativeOptional);
        v("VanishDuration", VanishDuration, Rules::NonNegativeOptional);
        v("EndLevelDelay", EndLevelDelay, Rules::NonNegativeOptional);
        v("WallDamageMultiplier", WallDamageMultiplier, Rules::NonNegativeOptional);
        v("WallsEvolutionBonusMultiplier", WallsEvolutionBonusMultiplier, Rules::NonNegativeOptional);
        v("MaxTimeInOverclocking", MaxTimeInOverclocking, Rules::NonNegativeOptional);
        // 0 would freeze the game for the whole overclocking phase.
        v("TimeScaleInOverclocking", TimeScaleInOverclocking, {.min = 0.01, .max = 1.0});
        v("SectorFlashingDuration", SectorFlashingDuration, Rules::NonNegativeOptional);
        // 0 is allowed here, so code that divides by the count has to handle it.
        v("FlashingCount", FlashingCount, {.min = 0});
        v("ScrollerSpeed", ScrollerSpeed, Rules::NonNegativeOptional);
        v("OverclockingHeroDamageMultiplier", OverclockingHeroDamageMultiplier, Rules::NonNegativeOptional);
    }
};

} // namespace Game::Configs
