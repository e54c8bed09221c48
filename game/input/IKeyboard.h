// The key map's actions, each with the one value all its keys drive.
#pragma once

#include "engine/core/ObservableValue.h"
#include "game/vocabulary/Enumerations.h"

#include <utility>
#include <vector>

namespace Game::Input {

class IKeyboard {
public:
    virtual ~IKeyboard() = default;
    virtual const std::vector<std::pair<EInputAction, Engine::ObservableValue<bool>*>>& State() const = 0;
};

} // namespace Game::Input
