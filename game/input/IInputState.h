// Steering and buttons as the game reads them: the sideways push of this frame and of this
// physics step, and one merged pressed value per input action.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/ObservableValue.h"
#include "game/vocabulary/Enumerations.h"

#include <map>
#include <memory>

namespace Game::Input {

class IInputState {
public:
    using ButtonMap = std::map<EInputAction, std::unique_ptr<Engine::ObservableValue<bool>>>;

    virtual ~IInputState() = default;
    virtual Engine::Vec2 Direction() const = 0;
    virtual Engine::Vec2 FixedDirection() const = 0;
    // Entries only for actions that have a source.
    virtual const ButtonMap& Buttons() const = 0;
    virtual void EnableJoystick() = 0;
    virtual void DisableJoystick() = 0;
    virtual void EnableButton(EInputAction type) = 0;

    // The merged value of an action, or nullptr when nothing drives it.
    const Engine::ObservableValue<bool>* Button(EInputAction action) const {
        auto it = Buttons().find(action);
        return it == Buttons().end() ? nullptr : it->second.get();
    }
};

} // namespace Game::Input
