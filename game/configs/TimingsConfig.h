// Delays around the end of a level and the network check period.
#pragma once

#include "game/configs/ConfigRules.h"

namespace Game::Configs {

struct TimingsConfig {
    float WinDelay = 0.f;         // won level -> win screen
    float HeroWinRoarDelay = 0.f; // won level -> the hero's victory roar
    float LoseDelay = 0.f;        // lost level -> fail screen
    float ShowContinueOnWinDelay = 0.f;
    float CheckNetConnectionDelay = 0.f; // period of the reachability check

    template <class V> void Visit(V& v) {
        v("WinDelay", WinDelay, Rules::NonNegative);
        v("HeroWinRoarDelay", HeroWinRoarDelay, Rules::NonNegative);
        v("LoseDelay", LoseDelay, Rules::NonNegative);
        v("ShowContinueOnWinDelay", ShowContinueOnWinDelay, Rules::NonNegativeOptional);
        // A period of 0 would check the network every frame.
        v("CheckNetConnectionDelay", CheckNetConnectionDelay, {.required = true, .min = 0.1});
    }
};

} // namespace Game::Configs
