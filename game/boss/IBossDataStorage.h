// The boss's health for the level: the points left and their share of the full health, which
// the battle screen shows.
#pragma once

#include "engine/core/ObservableValue.h"

namespace Game::Boss {

class IBossDataStorage {
public:
    virtual ~IBossDataStorage() = default;
    virtual Engine::ObservableValue<float>& HealthPoints() = 0;
    virtual Engine::ObservableValue<float>& HealthRate() = 0;
};

} // namespace Game::Boss
