// Kinds of boss; the boss-fight finish chunk is chosen by it. Tyranomon is spelled with one n
// here, as stored.
#pragma once

#include "engine/core/Enum.h"

namespace Game {

#define HATCHLING_EBOSSTYPE(X)                                                                               \
    X(None, 0) X(Raptormon, 1) X(Anchilosauro, 2) X(Stegomon, 3) X(Triceramon, 4) X(Tyranomon, 5)
HATCHLING_ENUM(EBossType, HATCHLING_EBOSSTYPE)

} // namespace Game
