// Kinds of reward-box prize.
#pragma once

#include "engine/core/Enum.h"

namespace Game {

#define HATCHLING_EBOXREWARDTYPE(X) X(None, 0) X(Crystals, 1) X(Power, 2) X(Evolution, 3)
HATCHLING_ENUM(EBoxRewardType, HATCHLING_EBOXREWARDTYPE)

} // namespace Game
