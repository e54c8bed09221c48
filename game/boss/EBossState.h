// The boss's states through a fight: waiting for the hero, standing ready, striking, waiting
// for its blow to land, hurt, thrown.
#pragma once

#include "engine/core/Enum.h"

namespace Game::Boss {

#define HATCHLING_EBOSSSTATE(X)                                                                              \
    X(None, 0) X(Idle, 1) X(FightIdle, 2) X(Attack, 3) X(Hurt, 4) X(Dead, 5) X(WaitHit, 6)
HATCHLING_ENUM(EBossState, HATCHLING_EBOSSSTATE)

} // namespace Game::Boss
