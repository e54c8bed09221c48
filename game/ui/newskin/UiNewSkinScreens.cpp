// Widgets of the two new-creature screens.
#include "engine/di/Scope.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/newskin/UiNewSkinScreen.h"
#include "game/ui/newskin/UiNewSkinSelectScreen.h"

namespace Game::Ui {

namespace {
// Implements both new-creature pages over a few shared widget helpers. Button clicks become the
// pages' own signals, and calls from the controllers become changes of pictures, button states and
// the loading mark. The decisions stay with the controllers; the one screen change made here is
// SetAdvancedSkinScreen. The helpers pass over references that lack the needed component, so a
// page with an unset widget still works.
void SetPicture(const Engine::Services& services, const Engine::ObjectRef& ref, const std::string& picture) {
    if (auto* image = RefComponent<Engine::UiImage>(ref)) {
        SetSpriteOrKeep(services, *image, picture);
    }
}

std::string PictureOf(const Engine::ObjectRef& ref) {
    auto* image = RefComponent<Engine::UiImage>(ref);
    return image ? image->Sprite() : std::string();
}

// The callback is moved to the veil if there is one, and otherwise called at once. An empty one is
// skipped on the direct path, since calling it would throw.
void ShowVeilThen(IUiVeilEffect* veil, std::function<void()> callback) {
    if (veil) {
        veil->Show(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void SetButtonInteractable(const Engine::ObjectRef& ref, bool state) {
    if (auto* button = RefComponent<Engine::UiButton>(ref)) {
        button->SetInteractable(state);
    }
}
} // namespace

// ---- The choice ----------------------------------------------------------------------------

void UiNewSkinSelectScreen::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<IUiVeilEffect>(), scope.TryResolve<IUiNavigator>());
}

// Either pointer may be null, as TryResolve can find nothing; both are tested where they are used.
void UiNewSkinSelectScreen::SetCollaborators(IUiVeilEffect* veil, IUiNavigator* uiNavigator) {
    _veil = veil, _uiNavigator = uiNavigator;
}

void UiNewSkinSelectScreen::Initialize() {
    // Drops the subscriptions of an earlier Initialize, so that a click is not passed on twice.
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

// Only the continue button is restored here; the advertisement button follows the loading and
// network calls.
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

// SetAdsLoading writes the same button state, so the later of the two calls decides.
void UiNewSkinSelectScreen::SetAdsButtonInteractableState(bool state) {
    SetButtonInteractable(_adsButton, state);
}

// Goes through the navigator rather than showing the other page directly, so this page is hidden
// and the current kind changes in the same step. Without a navigator the page stays open.
void UiNewSkinSelectScreen::SetAdvancedSkinScreen() {
    if (_uiNavigator) {
        _uiNavigator->Open(EScreen::NewSkin);
    }
}

// Three widgets move together: true shows the loading mark, hides the icon and blocks the button
// against a second request; false reverses all three.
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

// A missing button counts as not interactable.
bool UiNewSkinSelectScreen::AdsButtonInteractable() const {
    auto* button = RefComponent<Engine::UiButton>(_adsButton);
    return button && button->Interactable();
}

bool UiNewSkinSelectScreen::AdsLoadingShown() const {
    // The reference is tested before Get() is followed, so an unset mark reads as not shown.
    return _adsLoading && _adsLoading.Get()->ActiveSelf();
}

// ---- The presentation ----------------------------------------------------------------------

void UiNewSkinScreen::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<IUiVeilEffect>());
}

// Clears first for the same reason as on the choice page: one subscription for each button,
// however often this runs.
void UiNewSkinScreen::Initialize() {
    _lifetimeDisposables.Clear();
    if (auto* button = RefComponent<Engine::UiButton>(_continueButton)) {
        _lifetimeDisposables += button->OnClick.Subscribe([this] { _onContinueButtonClick.Fire(); });
    }
}

void UiNewSkinScreen::Dispose() {
    _lifetimeDisposables.Clear();
}

void UiNewSkinScreen::OnEnable() {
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
