// Lets services of enclosing scopes reach the current level's controller.
#pragma once

#include "game/core/ILevelController.h"

namespace Game::Core {

class ILevelControllerProxy {
public:
    virtual ~ILevelControllerProxy() = default;
    virtual void Add(Core::ILevelController& controller) = 0;
    virtual void Remove(Core::ILevelController& controller) = 0;
    // The controller added last, or nullptr when no level is registered.
    virtual Core::ILevelController* LevelController() const = 0;
};

} // namespace Game::Core
