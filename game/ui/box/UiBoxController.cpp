// Opening, advertisements and continue of the box screen.
#include "game/ui/box/UiBoxController.h"

#include "game/ads/AdsManager.h"
#include "game/ads/INetStatusManager.h"
#include "game/core/IGameController.h"
#include "game/ui/box/IUiBoxScreen.h"
#include "game/ui/navigation/IUiNavigator.h"

namespace Game::Ui {

// Turns the box screen's signals into game actions: opening draws a new row of boxes, an
// advertisement request goes to the ads manager, and continue leads to the next level. Initialize
// makes the subscriptions and Dispose drops them, so nothing reacts outside that span. The ads and
// network subscriptions work the other way, switching the boxes between offer and loading.
UiBoxController::UiBoxController(IUiBoxScreen& screen, Core::IGameController& gameController,
                                 IUiNavigator& uiNavigator, Ads::INetStatusManager* netStatus)
    : _screen(screen), _gameController(gameController), _uiNavigator(uiNavigator), _netStatus(netStatus) {}

void UiBoxController::Initialize() {
    _lifetimeDisposables += _screen.OnOpened().Subscribe([this] { OnScreenOpened(); });
    _lifetimeDisposables += _screen.OnContinueButtonPress().Subscribe([this] { Continue(); });
    _lifetimeDisposables += _screen.OnAdsButtonClick().Subscribe(
        [this](std::function<void()> openBox) { RequestAdvertisement(std::move(openBox)); });
    if (auto* ads = Ads::AdsManager::Current()) {
        // Closed, with or without the reward: the remaining boxes are offered again.
        _lifetimeDisposables += ads->IsShowing.Subscribe([this](const bool& showing) {
            if (!showing && _uiNavigator.Screen().Value() == EScreen::Box) {
                _screen.ActivateAdsButtons();
            }
        });
    }
    if (_netStatus) {
        _lifetimeDisposables += _netStatus->NetworkStatus().Subscribe([this](const bool& online) {
            if (!_screen.FirstClaimed()) {
                return;
            }
            if (online) {
                _screen.ActivateAdsButtons();
            } else {
                _screen.SetLoadingAds();
            }
        });
    }
}

void UiBoxController::Dispose() {
    _lifetimeDisposables.Clear();
}

// Hiding the continue button with no delay also cancels a delayed show still pending from the last
// opening. The boxes get their prizes before the appear animation starts.
void UiBoxController::OnScreenOpened() {
    _continued = false;
    _screen.SetContinueButtonActive(false, 0.f);
    _screen.GenerateBoxes();
    _screen.SetAppearAnim();
}

void UiBoxController::RequestAdvertisement(std::function<void()> openBox) {
    Ads::AdsManager* ads = Ads::AdsManager::Current();
    if (!ads || !ads->CanShowRewarded()) {
        // The screen put its boxes into loading before it passed the request on, so a refusal has
        // to bring the offers back or they would stay loading.
        _screen.ActivateAdsButtons();
        return;
    }
    // The box opens itself only once, so a reward reported twice pays once.
    ads->TryShowRewardedVideo(std::move(openBox), kPlacement, -1, "", -1, "", false, "");
}

void UiBoxController::Continue() {
    if (_continued) {
        return;
    }
    _continued = true;
    // The callback captures the game controller and not this object, so it can run late, after the
    // veil, without needing this controller.
    Core::IGameController& gameController = _gameController;
    _screen.PlayContinueLevelEffects([&gameController] { gameController.OpenNextLevel(); });
}

} // namespace Game::Ui
