// The current screen kind and the one way to change it.
#pragma once

#include "engine/core/ObservableValue.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Ui {

class IUiNavigator {
public:
    virtual ~IUiNavigator() = default;
    virtual Engine::ObservableValue<EScreen>& Screen() = 0;
    virtual void Open(EScreen screen) = 0;
    // Whether a registered screen shows that kind (the box screen may not be built yet).
    virtual bool HasScreen(EScreen screen) const = 0;
};

} // namespace Game::Ui
