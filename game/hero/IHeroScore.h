// The part of the level's score store the hero pays into: money picked up on a bonus level.
#pragma once

#include "engine/core/ObservableValue.h"

namespace Game::Hero {

class IHeroScore {
public:
    virtual ~IHeroScore() = default;
    virtual Engine::ObservableValue<int>& AdditionalLevelScore() = 0;
};

} // namespace Game::Hero
