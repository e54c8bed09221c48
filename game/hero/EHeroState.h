// States of the hero's state machine.
#pragma once

#include "engine/core/Enum.h"

namespace Game::Hero {

// The formatter reflows these name lists differently on every pass.
// clang-format off

#define HATCHLING_EHEROSTATE(X)                                                                              \
    X(None, 0)                                                                                               \
    X(Idle, 1) X(Move, 2) X(Jump, 3) X(Attack, 4) X(Hurt, 5) X(Fall, 6) X(Evolve, 7) X(Dead, 8) X(Win, 9)    \
        X(WaitHit, 10) X(Overclocking, 11) X(WallStun, 12)
HATCHLING_ENUM(EHeroState, HATCHLING_EHEROSTATE)

// clang-format on

} // namespace Game::Hero
