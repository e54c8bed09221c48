// The choice of look: its two pictures, its buttons and the advertisement button's states.
#include "game/ui/newskin/UiNewSkinSelectScreen.h"

#include "engine/di/Scope.h"
#include "engine/ui/UiButton.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/newskin/NewSkinWidgets.h"

namespace Game::Ui {

using namespace NewSkinWidgets;

// Both lookups may come back null. The screen still opens then: SetAdvancedSkinScreen checks the
// navigator, and the veil is handed on as it is.
void UiNewSkinSelectScreen::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<IUiVeilEffect>(), scope.TryResolve<IUiNavigator>());
}

void UiNewSkinSelectScreen::SetCollaborators(IUiVeilEffect* veil, IUiNavigator* uiNavigator) {
    _veil = veil, _uiNavigator = uiNavigator;
}

// Passes each button's click on through the screen's own signals, so a listener never needs the
// buttons themselves. Clearing the bag first keeps a second call from firing a signal twice per
// click.
void UiNewSkinSelectScreen::Initialize() {
    _lifetimeDisposables.Clear();
    if (auto* button = RefComponent<Engine::UiButton>(_continueButton)) {
        _lifetimeDisposables += button->OnClick.Subscribe([this] { _onContinueButtonClick.Fire(); });
    }
    if (auto* button = RefComponent<Engine::UiButton>(_adsButton)) {
        _lifetimeDisposables += button->OnClick.Subscribe([this] { _onAdsButtonClick.Fire(); });
    }
}

void UiNewSkinSelectScreen::Dispose() {
    _lifetimeDisposables.Clear();
}

// Only the continue button is reset on opening; the advertisement button keeps the state that
// SetAdsButtonInteractableState or SetAdsLoading last gave it.
void UiNewSkinSelectScreen::OnEnable() {
    SetButtonInteractable(_continueButton, true);
}

void UiNewSkinSelectScreen::SetFreeSkin(const std::string& picture) {
    SetPicture(GetServices(), _freeSkinIcon, picture);
}

void UiNewSkinSelectScreen::SetAdvancedSkin(const std::string& picture) {
    SetPicture(GetServices(), _advancedSkinIcon, picture);
}

void UiNewSkinSelectScreen::PlayContinueEffects(std::function<void()> callback) {
    ShowVeilThen(_veil, std::move(callback));
}

void UiNewSkinSelectScreen::SetAdsButtonInteractableState(bool state) {
    SetButtonInteractable(_adsButton, state);
}

// Moves on to another screen, EScreen::NewSkin; without a navigator the call does nothing.
void UiNewSkinSelectScreen::SetAdvancedSkinScreen() {
    if (_uiNavigator) {
        _uiNavigator->Open(EScreen::NewSkin);
    }
}

// Loading mark and icon are opposites: true shows the mark, hides the icon and blocks the button.
// False also enables the button, so an offline state has to be set after this call, not before it.
void UiNewSkinSelectScreen::SetAdsLoading(bool state) {
    SetRefActive(_adsLoading, state);
    SetRefActive(_adsIcon, !state);
    SetButtonInteractable(_adsButton, !state);
}

std::string UiNewSkinSelectScreen::FreeSkinPicture() const {
    return PictureOf(_freeSkinIcon);
}

std::string UiNewSkinSelectScreen::AdvancedSkinPicture() const {
    return PictureOf(_advancedSkinIcon);
}

// A missing button reads as not interactable.
bool UiNewSkinSelectScreen::AdsButtonInteractable() const {
    auto* button = RefComponent<Engine::UiButton>(_adsButton);
    return button && button->Interactable();
}

// An unset reference reads as not loading; it must be tested before Get() is followed.
bool UiNewSkinSelectScreen::AdsLoadingShown() const {
    return _adsLoading && _adsLoading.Get()->ActiveSelf();
}

} // namespace Game::Ui
