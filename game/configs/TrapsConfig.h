// Traps: damage and rage per kind and size, break and vanish effects, bridge and down-wall
// colours and timings, the repulsive wall's push and the springboard shake.
#pragma once

#include "engine/core/Math.h"
#include "game/configs/ConfigRules.h"
#include "game/vocabulary/ETrapSize.h"
#include "game/vocabulary/Enumerations.h"

#include <map>
#include <string>

namespace Game::Configs {

// Holds the tuning values of the traps and describes them to a visitor. Damage and rage each have
// a common multiplier and two tables, one keyed by trap size for the slow-down traps and one keyed
// by trap type for the others. Colours are given per EColor, either as a material path or as a
// colour value. Visit sets the limits, and fields without a required rule keep their initial value
// when the file omits them.
struct TrapsConfig {
    float DamageMultiplier = 1.f;
    std::map<ETrapSize, float> SlowDownTrapDamage;
    std::map<ETrapType, float> OtherTrapsDamage;
    float RageMultiplier = 1.f;
    std::map<ETrapSize, int> SlowDownTrapRage;
    std::map<ETrapType, int> OtherTrapsRage;
    // The initial 0 is below the minimum of 0.02 in Visit, so it suits only a record that is still
    // to be filled.
    float DamagePlaneHitDelay = 0.f;
    float ExplodeForce = 0.f;
    float VanishDuration = 0.f;
    // Used as a divisor, so a record built in code must replace the initial 0 with at least 1.
    int FinishWallDamage = 0;
    std::map<EColor, std::string> ButtonColors; // material paths
    float BridgeAnimationDuration = 0.f;
    std::map<EColor, Engine::Color> BridgeColors;
    float WallAnimationDuration = 0.f;
    std::map<EColor, std::string> Material; // material paths
    float IceCellsRotationDegree = 0.f;
    float IceCellsPositionBias = 0.f;
    float BreakDuration = 0.f;
    float WallRepulsiveForce = 35.f;
    float WallRepulsiveAcceleration = 2.f;
    Engine::Color DownWallTrapArrowColor{1.f};
    float SpringboardShakeDuration = 0.f;

    template <class V> void Visit(V& v) {
        v("DamageMultiplier", DamageMultiplier, Rules::NonNegativeOptional);
        v("SlowDownTrapDamage", SlowDownTrapDamage, Rules::NonNegativeOptional);
        v("OtherTrapsDamage", OtherTrapsDamage, Rules::NonNegativeOptional);
        v("RageMultiplier", RageMultiplier, Rules::NonNegativeOptional);
        v("SlowDownTrapRage", SlowDownTrapRage, Rules::NonNegativeOptional);
        v("OtherTrapsRage", OtherTrapsRage, Rules::NonNegativeOptional);
        // A damage plane hits once per this period; 0 would hit every physics step.
        v("DamagePlaneHitDelay", DamagePlaneHitDelay, {.required = true, .min = 0.02});
        v("ExplodeForce", ExplodeForce, Rules::NonNegative);
        v("VanishDuration", VanishDuration, Rules::NonNegative);
        // Walls are broken by dividing a damage budget by this.
        v("FinishWallDamage", FinishWallDamage, {.required = true, .min = 1});
        // No rule applies, so the map may be empty or lack a colour, and a lookup cannot count on
        // finding an entry.
        v("ButtonColors", ButtonColors);
        v("BridgeAnimationDuration", BridgeAnimationDuration, Rules::NonNegative);
        // Colour parts run from 0 to 1, so a value on the 0 to 255 scale, such as 128, is out of
        // range.
        v("BridgeColors", BridgeColors, {.min = 0.0, .max = 1.0});
        v("WallAnimationDuration", WallAnimationDuration, Rules::NonNegative);
        v("Material", Material);
        // Required without a minimum: the rotation and the bias below may be negative, and even 0
        // must be written out.
        v("IceCellsRotationDegree", IceCellsRotationDegree, Rules::Required);
        v("IceCellsPositionBias", IceCellsPositionBias, Rules::Required);
        v("BreakDuration", BreakDuration, Rules::NonNegative);
        v("WallRepulsiveForce", WallRepulsiveForce, Rules::NonNegativeOptional);
        v("WallRepulsiveAcceleration", WallRepulsiveAcceleration, Rules::NonNegativeOptional);
        // Fraction also makes the key required, so the initial value of 1 does not stand in for a
        // missing colour.
        v("DownWallTrapArrowColor", DownWallTrapArrowColor, Rules::Fraction);
        v("SpringboardShakeDuration", SpringboardShakeDuration, Rules::NonNegative);
    }
};

} // namespace Game::Configs
