// The presentation of the advanced creature: its picture and the continue button.
#include "game/ui/newskin/UiNewSkinScreen.h"

#include "engine/di/Scope.h"
#include "engine/ui/UiButton.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/newskin/NewSkinWidgets.h"

namespace Game::Ui {

using namespace NewSkinWidgets;

// Connects the page's widgets with the signal and setters its controller uses. Inject supplies the
// veil, which may be missing, and Initialize passes the continue button's clicks on as the page's
// own signal.
void UiNewSkinScreen::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<IUiVeilEffect>());
}

void UiNewSkinScreen::Initialize() {
    // Makes a repeated Initialize harmless: without it, one click would fire the signal twice.
    _lifetimeDisposables.Clear();
    if (auto* button = RefComponent<Engine::UiButton>(_continueButton)) {
        _lifetimeDisposables += button->OnClick.Subscribe([this] { _onContinueButtonClick.Fire(); });
    }
}

void UiNewSkinScreen::Dispose() {
    _lifetimeDisposables.Clear();
}

void UiNewSkinScreen::OnEnable() {
    // Each activation makes the button clickable again, whatever state the last visit left it in.
    SetButtonInteractable(_continueButton, true);
}

void UiNewSkinScreen::SetSkin(const std::string& picture) {
    SetPicture(GetServices(), _newSkinIcon, picture);
}

void UiNewSkinScreen::PlayContinueEffects(std::function<void()> callback) {
    ShowVeilThen(_veil, std::move(callback));
}

std::string UiNewSkinScreen::SkinPicture() const {
    return PictureOf(_newSkinIcon);
}

} // namespace Game::Ui
