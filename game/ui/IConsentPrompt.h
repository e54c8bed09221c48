// What the level flow needs of the consent window: open it on the first level of a run when the
// player has not answered yet, and hear when the player accepts.
#pragma once

#include "engine/core/Signal.h"

namespace Game::Ui {

class IConsentPrompt {
public:
    virtual ~IConsentPrompt() = default;
    virtual void ShowPrompt() = 0;
    virtual Engine::Signal<>& OnConfirm() = 0;
};

} // namespace Game::Ui
