// The hero's speeds, jump, base health rate and damage.
#pragma once

#include "game/configs/ConfigRules.h"

#include <cstdint>

namespace Game::Configs {

struct HeroConfig {
    float DefaultSpeed = 0.f;
    float RageSpeed = 0.f;
    float BonusLevelSpeed = 0.f;
    float TimeToMaxSpeed = 0.f;
    float JumpHeight = 0.f;
    float JumpSpeed = 0.f;
    int32_t LayerMask = 0; // physics layers on which enemies look for the hero
    float BaseHealthPointsRate = 0.f;
    int DefaultDamage = 0;
    // The widest the hero's body gets across the track (capsule radius), whatever the model's
    // wings or frill span: the track's gaps between walls and traps are laid out for it. 0: the
    // model's own width.
    float MaxBodyRadius = 0.f;

    template <class V> void Visit(V& v) {
        v("DefaultSpeed", DefaultSpeed, Rules::NonNegative);
        v("RageSpeed", RageSpeed, Rules::NonNegative);
        v("BonusLevelSpeed", BonusLevelSpeed, Rules::NonNegative);
        v("TimeToMaxSpeed", TimeToMaxSpeed, Rules::NonNegative);
        v("JumpHeight", JumpHeight, Rules::NonNegative);
        v("JumpSpeed", JumpSpeed, Rules::NonNegative);
        v("LayerMask", LayerMask, Rules::Required);
        // Start health is this share of the skin's maximum: at 1 the hero would evolve before
        // the level starts.
        v("BaseHealthPointsRate", BaseHealthPointsRate, {.required = true, .min = 0.0, .max = 0.95});
        v("DefaultDamage", DefaultDamage, Rules::NonNegative);
        v("MaxBodyRadius", MaxBodyRadius, Rules::NonNegativeOptional);
    }
};

} // namespace Game::Configs
