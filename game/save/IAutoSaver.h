// The level's saver: OnSerializing fires right before each save so services can put their
// state into the profile first.
#pragma once

#include "engine/core/Signal.h"

namespace Game::Save {

class IAutoSaver {
public:
    virtual ~IAutoSaver() = default;
    virtual Engine::Signal<>& OnSerializing() = 0;
};

} // namespace Game::Save
