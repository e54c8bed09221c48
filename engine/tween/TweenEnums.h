// Small option enumerations of tweens: how loops repeat and how rotations travel. Named, so
// designers can write them in configuration files.
#pragma once

#include "engine/core/Enum.h"

namespace Engine {

// Restart jumps back to the start each loop; Yoyo plays every other loop backwards; Incremental
// carries on from where the last loop ended (a 1-unit move looped three times travels 3 units).
#define HATCHLING_ELOOPTYPE(X) X(Restart, 0) X(Yoyo, 1) X(Incremental, 2)
HATCHLING_ENUM(ELoopType, HATCHLING_ELOOPTYPE)

// Fast: shortest way to the target orientation. FastBeyond360: Euler angles are interpolated as
// numbers, so 360 turns once around. LocalAxisAdd: the angles are added about the object's own
// axes, starting from its current orientation (always relative).
#define HATCHLING_EROTATEMODE(X) X(Fast, 0) X(FastBeyond360, 1) X(LocalAxisAdd, 2)
HATCHLING_ENUM(ERotateMode, HATCHLING_EROTATEMODE)

} // namespace Engine
