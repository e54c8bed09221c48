// The choice of look for a new creature and its presentation.
#include "game/ads/AdsManager.h"
#include "game/ads/INetStatusManager.h"
#include "game/configs/SkinsConfig.h"
#include "game/core/GameProfile.h"
#include "game/core/IGameProfileController.h"
#include "game/hero/IHeroFacade.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/newskin/IUiNewSkinScreens.h"
#include "game/ui/newskin/UiNewSkinController.h"
#include "game/ui/newskin/UiNewSkinSelectController.h"

namespace Game::Ui {

namespace {
// The record of the creature the profile is on now; null past the end of the list.
const Configs::SkinData* CurrentSkin(Profiles::IGameProfileController& profiles,
                                     const Configs::SkinsConfig& skins) {
    const int level = profiles.GetGameProfile().CurrentSkinLevel.Value();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // three skins, level 2 gives the third record and level 3 gives null. The pointer leads into
    // the config's own list, so it holds only while that list is unchanged.
    return level >= 0 && level < int(skins.Skins.size()) ? &skins.Skins[size_t(level)] : nullptr;
}
} // namespace

// ---- The choice ----------------------------------------------------------------------------

UiNewSkinSelectController::UiNewSkinSelectController(IUiNewSkinSelectScreen& screen,
                                                     Profiles::IGameProfileController& gameProfileController,
                                                     const Configs::SkinsConfig& skinsConfig,
                                                     Ads::INetStatusManager* netStatus,
                                                     Hero::IHeroFacade* hero, IUiNavigator& uiNavigator)
    : _screen(screen), _gameProfileController(gameProfileController), _skinsConfig(skinsConfig),
      _netStatus(netStatus), _hero(hero), _uiNavigator(uiNavigator) {}

// Ties the screen's signals, the advertisement state and the network state to this controller. The
// advertisement manager is looked up once here, so its closing is followed only if it exists by
// now.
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

// Runs at each opening and resets what the last visit left: the grant mark, the pictures and the
// loading state. With no record for the level, the pictures stay as they were.
void UiNewSkinSelectController::FillIn() {
    _advancedGranted = false;
    if (const Configs::SkinData* skin = CurrentSkin(_gameProfileController, _skinsConfig)) {
        _screen.SetFreeSkin(skin->SkinPicture);
        _screen.SetAdvancedSkin(skin->AdvanceSkinPicture);
    }
    _screen.SetAdsLoading(false);
}

// Asks for a rewarded video and leaves the choice to the reward callback; asking alone changes
// nothing in the profile. With no manager, or no video to show, the click has no effect.
void UiNewSkinSelectController::RequestAdvanced() {
    Ads::AdsManager* ads = Ads::AdsManager::Current();
    if (!ads || !ads->CanShowRewarded()) {
        return;
    }
    ads->TryShowRewardedVideo(
        [this] {
            // The reward may arrive late or twice. If the player has already taken the free look,
            // the current screen is the menu and the reward changes nothing; if the advanced look
            // was granted during this visit, the mark stops a second pass.
            if (!_advancedGranted && _uiNavigator.Screen().Value() == EScreen::NewSkinSelect) {
                Choose(true);
            }
        },
        kPlacement, -1, "", -1, "", false, "");
    // The loading state lasts until IsShowing reports false or the screen opens again.
    _screen.SetAdsLoading(true);
}

// Both looks end here: the free one goes straight to the menu, the advanced one changes the hero
// and moves on to the presentation.
void UiNewSkinSelectController::Choose(bool advanced) {
    // Written before any screen changes, so whatever reacts to the change already finds the chosen
    // look in the profile.
    _gameProfileController.GetGameProfile().IsCurrentSkinAdvanced = advanced;
    if (!advanced) {
        _uiNavigator.Open(EScreen::MainMenu);
        return;
    }
    // Set ahead of the hero and screen calls, so a reward callback that comes again during them is
    // ignored.
    _advancedGranted = true;
    if (_hero) {
        _hero->ReplaceCurrentSkinToAdvanced();
    }
    _screen.SetAdvancedSkinScreen();
}

// ---- The presentation ----------------------------------------------------------------------

UiNewSkinController::UiNewSkinController(IUiNewSkinScreen& screen,
                                         Profiles::IGameProfileController& gameProfileController,
                                         const Configs::SkinsConfig& skinsConfig, IUiNavigator& uiNavigator)
    : _screen(screen), _gameProfileController(gameProfileController), _skinsConfig(skinsConfig),
      _uiNavigator(uiNavigator) {}

// The picture is set on opening rather than here, because the profile's level can change between
// this call and the moment the page is shown.
void UiNewSkinController::Initialize() {
    _lifetimeDisposables += _screen.OnOpened().Subscribe([this] {
        if (const Configs::SkinData* skin = CurrentSkin(_gameProfileController, _skinsConfig)) {
            _screen.SetSkin(skin->AdvanceSkinPicture);
        }
    });
    _lifetimeDisposables +=
        _screen.OnContinueButtonClick().Subscribe([this] { _uiNavigator.Open(EScreen::MainMenu); });
}

void UiNewSkinController::Dispose() {
    _lifetimeDisposables.Clear();
}

} // namespace Game::Ui
