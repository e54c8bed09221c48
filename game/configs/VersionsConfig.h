// Every configuration set the build carries, one per version of the game.
#pragma once

#include "game/configs/RootConfig.h"
#include "game/vocabulary/Enumerations.h"

#include <map>

namespace Game::Configs {

struct VersionsConfig {
    std::map<EVersion, RootConfig> Configs;
};

} // namespace Game::Configs
