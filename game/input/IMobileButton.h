// An on-screen button that drives one input action.
#pragma once

#include "engine/core/ObservableValue.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Input {

class IMobileButton {
public:
    virtual ~IMobileButton() = default;
    virtual EInputAction Action() const = 0;
    virtual const Engine::ObservableValue<bool>& IsPressed() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

} // namespace Game::Input
