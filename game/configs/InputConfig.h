// Steering input limits. Dead zone and sensitivity are kept for the authoring tool; the game's
// sensitivity comes from remote configuration.
#pragma once

#include "game/configs/ConfigRules.h"

namespace Game::Configs {

struct InputConfig {
    float JoystickDeadZone = 0.f;
    float Sensitivity = 1.f;
    float HorizontalDeltaClamp = 0.f; // limit of one frame's sideways steering delta

    template <class V> void Visit(V& v) {
        v("JoystickDeadZone", JoystickDeadZone, Rules::NonNegativeOptional);
        v("Sensitivity", Sensitivity, Rules::NonNegativeOptional);
        v("HorizontalDeltaClamp", HorizontalDeltaClamp, Rules::NonNegative);
    }
};

} // namespace Game::Configs
