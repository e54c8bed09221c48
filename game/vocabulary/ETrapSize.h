// Size class of a slow-down trap: key of the trap damage and rage tables and the choice of the
// small, medium or large template of an environment setting.
#pragma once

#include "engine/core/Enum.h"

namespace Game {

#define HATCHLING_ETRAPSIZE(X) X(None, 0) X(Small, 1) X(Medium, 2) X(Large, 3)
HATCHLING_ENUM(ETrapSize, HATCHLING_ETRAPSIZE)

} // namespace Game
