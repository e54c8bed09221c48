// The base of every full-screen page of the main scene: showing activates its object (and with
// it every widget below), hiding deactivates it; each show fires OnOpened.
#pragma once

#include "engine/scene/Component.h"
#include "game/ui/navigation/IUiScreen.h"

namespace Game::Ui {

class UiScreen : public Engine::Component, public IUiScreen {
public:
    Engine::Signal<>& OnOpened() override { return _onOpened; }
    void ShowHide(bool show) override;

private:
    Engine::Signal<> _onOpened;
};

} // namespace Game::Ui
