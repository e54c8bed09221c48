// One multiplier plate of the devolution finish, as the finish sees it.
#pragma once

#include "engine/core/Signal.h"

namespace Game::Devolution {

class IDevolutionElement {
public:
    virtual ~IDevolutionElement() = default;
    virtual int Order() const = 0;
    virtual void SetOrder(int order) = 0;
    virtual void SetValue(float value) = 0;
    // Fired with the plate's order when the hero runs onto it.
    virtual Engine::Signal<int>& OnMultiplierTrigger() = 0;
};

} // namespace Game::Devolution
