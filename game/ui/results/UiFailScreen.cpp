// Restart from the fail screen.
#include "game/ui/results/UiFailScreen.h"

#include "engine/di/Scope.h"
#include "engine/ui/UiButton.h"
#include "game/core/IGameController.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

// Either collaborator may be missing; Restart copes with both cases.
void UiFailScreen::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Core::IGameController>(), scope.TryResolve<IUiVeilEffect>());
}

void UiFailScreen::SetCollaborators(Core::IGameController* gameController, IUiVeilEffect* veil) {
    _gameController = gameController, _veil = veil;
}

void UiFailScreen::Initialize() {
    _lifetimeDisposables.Clear();
    if (auto* button = RefComponent<Engine::UiButton>(_restartButton)) {
        _lifetimeDisposables += button->OnClick.Subscribe([this] { Restart(); });
    }
}

void UiFailScreen::Dispose() {
    _lifetimeDisposables.Clear();
}

// Restart leaves the button disabled, so each opening has to enable it again.
void UiFailScreen::OnEnable() {
    if (auto* button = RefComponent<Engine::UiButton>(_restartButton)) {
        button->SetInteractable(true);
    }
}

bool UiFailScreen::RestartInteractable() const {
    auto* button = RefComponent<Engine::UiButton>(_restartButton);
    return button && button->Interactable();
}

// The button's interactable state doubles as the once-only lock: the first call turns it off, and
// further calls return until OnEnable. With no button there is no lock, and every call restarts.
void UiFailScreen::Restart() {
    auto* button = RefComponent<Engine::UiButton>(_restartButton);
    if (button && !button->Interactable()) {
        return;
    }
    if (button) {
        button->SetInteractable(false);
    }
    // Copied to a local so that the callback does not capture the screen; the veil may run it
    // later, and only the game controller has to be alive by then.
    Core::IGameController* gameController = _gameController;
    auto restart = [gameController] {
        if (gameController) {
            gameController->RestartLevel();
        }
    };
    // Without a veil the level restarts at once, inside this call.
    if (_veil) {
        _veil->Show(restart);
    } else {
        restart();
    }
}

} // namespace Game::Ui
