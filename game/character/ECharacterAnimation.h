// Animation states of a character's animator.
#pragma once

#include "engine/core/Enum.h"

namespace Game::Character {

#define HATCHLING_ECHARACTERANIMATION(X)                                                                     \
    X(None, 0) X(Idle, 1) X(Run, 2) X(Die, 3) X(Win, 4) X(Attack, 5) X(Hurt, 6)
HATCHLING_ENUM(ECharacterAnimation, HATCHLING_ECHARACTERANIMATION)

} // namespace Game::Character
