// What the navigator knows of a screen: its kind, showing and hiding it, and the signal fired
// each time the navigator shows it.
#pragma once

#include "engine/core/Signal.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Ui {

class IUiScreen {
public:
    virtual ~IUiScreen() = default;
    virtual Engine::Signal<>& OnOpened() = 0;
    virtual EScreen Screen() const = 0;
    virtual void ShowHide(bool show) = 0;
};

} // namespace Game::Ui
