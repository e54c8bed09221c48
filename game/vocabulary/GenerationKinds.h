// Enumerations of level generation: chunk tags, finish, setting and start kinds.
#pragma once

#include "engine/core/Enum.h"

namespace Game {

// The formatter reflows these name lists differently on every pass.
// clang-format off

#define HATCHLING_ECHUNKTAG(X)                                                                               \
    X(None, 0)                                                                                               \
    X(Edge, 100)                                                                                             \
    X(Hole, 101) X(IceBridge, 102) X(Traps, 103) X(Meat, 500) X(Crystal, 501) X(Enemy, 1000)                 \
        X(ButtonBridge, 1001) X(Gates, 1002) X(LavaOrAcid, 1003) X(UniqueSetting, 1004) X(StoneWall, 1005)   \
            X(UnbreakableWall, 1006) X(Saw, 1007) X(Springboard, 1008) X(ButtonWall, 1009) X(Bonus, 2000)
HATCHLING_ENUM(EChunkTag, HATCHLING_ECHUNKTAG)

#define HATCHLING_EFINISHTYPE(X) X(None, 0) X(Simple, 1) X(BossFight, 2) X(Devolution, 3) X(Walls, 4)
HATCHLING_ENUM(EFinishType, HATCHLING_EFINISHTYPE)

#define HATCHLING_ESETTINGTYPE(X)                                                                            \
    X(None, 0) X(Jungle, 1) X(Winter, 2) X(Asteroid, 3) X(Apocalypse, 4) X(Prairie, 5) X(Bonus, 6)
HATCHLING_ENUM(ESettingType, HATCHLING_ESETTINGTYPE)

#define HATCHLING_ESTARTTYPE(X) X(None, 0) X(Simple, 1)
HATCHLING_ENUM(EStartType, HATCHLING_ESTARTTYPE)

// clang-format on

} // namespace Game
