// The states of a track enemy: waiting, running at the hero, thrown aside.
#pragma once

#include "engine/core/Enum.h"

namespace Game::Enemy {

#define HATCHLING_EENEMYSTATE(X) X(None, 0) X(Idle, 1) X(Chase, 2) X(Dead, 3)
HATCHLING_ENUM(EEnemyState, HATCHLING_EENEMYSTATE)

} // namespace Game::Enemy
