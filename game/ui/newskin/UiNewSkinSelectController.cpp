// The choice of look for a new creature: the pictures, the free look, the advertisement for the
// advanced one.
#include "game/ui/newskin/UiNewSkinSelectController.h"

#include "game/ads/AdsManager.h"
#include "game/ads/INetStatusManager.h"
#include "game/hero/IHeroFacade.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/newskin/CurrentSkin.h"
#include "game/ui/newskin/IUiNewSkinScreens.h"

namespace Game::Ui {

// Runs the choice between the free and the advanced look. Each opening refills the page; continue
// settles on the free look at once, while the advertisement button only starts a video whose
// reward makes the choice later. Both paths meet in Choose, which records the look in the profile
// and then changes the screen. _advancedGranted lasts for one visit and keeps a repeated reward
// from being applied twice. The network status and hero may be null.
UiNewSkinSelectController::UiNewSkinSelectController(IUiNewSkinSelectScreen& screen,
                                                     Profiles::IGameProfileController& gameProfileController,
                                                     const Configs::SkinsConfig& skinsConfig,
                                                     Ads::INetStatusManager* netStatus,
                                                     Hero::IHeroFacade* hero, IUiNavigator& uiNavigator)
    : _screen(screen), _gameProfileController(gameProfileController), _skinsConfig(skinsConfig),
      _netStatus(netStatus), _hero(hero), _uiNavigator(uiNavigator) {}

void UiNewSkinSelectController::Initialize() {
    _lifetimeDisposables += _screen.OnContinueButtonClick().Subscribe([this] { Choose(false); });
    _lifetimeDisposables += _screen.OnAdsButtonClick().Subscribe([this] { RequestAdvanced(); });
    _lifetimeDisposables += _screen.OnOpened().Subscribe([this] { FillIn(); });
    if (auto* ads = Ads::AdsManager::Current()) {
        // Closed with or without the reward: the button is offered again.
        _lifetimeDisposables += ads->IsShowing.Subscribe([this](const bool& showing) {
            if (!showing) {
                _screen.SetAdsLoading(false);
            }
        });
    }
    if (_netStatus) {
        _lifetimeDisposables += _netStatus->NetworkStatus().Subscribe(
            [this](const bool& online) { _screen.SetAdsButtonInteractableState(online); });
    }
}

void UiNewSkinSelectController::Dispose() {
    _lifetimeDisposables.Clear();
}

void UiNewSkinSelectController::FillIn() {
    // Cleared at each opening; a mark left from an earlier creature would make the next reward be
    // ignored.
    _advancedGranted = false;
    if (const Configs::SkinData* skin = CurrentSkin(_gameProfileController, _skinsConfig)) {
        _screen.SetFreeSkin(skin->SkinPicture);
        _screen.SetAdvancedSkin(skin->AdvanceSkinPicture);
    }
    _screen.SetAdsLoading(false);
}

void UiNewSkinSelectController::RequestAdvanced() {
    Ads::AdsManager* ads = Ads::AdsManager::Current();
    if (!ads || !ads->CanShowRewarded()) {
        return;
    }
    ads->TryShowRewardedVideo(
        [this] {
            // The video ends some time after the click, so the state is tested again here. A
            // player who has meanwhile moved on to the menu keeps the look already recorded.
            if (!_advancedGranted && _uiNavigator.Screen().Value() == EScreen::NewSkinSelect) {
                Choose(true);
            }
        },
        kPlacement, -1, "", -1, "", false, "");
    _screen.SetAdsLoading(true);
}

void UiNewSkinSelectController::Choose(bool advanced) {
    _gameProfileController.GetGameProfile().IsCurrentSkinAdvanced = advanced;
    if (!advanced) {
        _uiNavigator.Open(EScreen::MainMenu);
        return;
    }
    _advancedGranted = true;
    // Without a hero the choice still counts, as the profile already holds it.
    if (_hero) {
        _hero->ReplaceCurrentSkinToAdvanced();
    }
    // The screen opens the presentation page through the navigator, and that page's own controller
    // then sets the picture.
    _screen.SetAdvancedSkinScreen();
}

} // namespace Game::Ui
