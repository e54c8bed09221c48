// Hands out the skin records of a level's chain.
#pragma once

#include "engine/core/Signal.h"
#include "game/configs/SkinsConfig.h"

#include <vector>

namespace Game::Gameplay {

class ISkinController {
public:
    virtual ~ISkinController() = default;
    virtual std::vector<Configs::SkinData> GetLevelSkins(int start) const = 0;
    virtual Configs::SkinData GetLastSkin() const = 0;
};

} // namespace Game::Gameplay
