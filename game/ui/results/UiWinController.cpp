// Reward, multiplier advertisement and continue of the win screen.
#include "game/ui/results/UiWinController.h"

#include "engine/core/Format.h"
#include "engine/core/Saturating.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"
#include "game/ads/INetStatusManager.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/UIConfig.h"
#include "game/core/IGameController.h"
#include "game/core/ISceneManager.h"
#include "game/core/LevelEvents.h"
#include "game/profiles/IGameProfileController.h"
#include "game/score/IScoreDataStorage.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/results/IUiWinScreen.h"

#include <limits>

namespace Game::Ui {

// The finish multiplier scales only the level's money; the additional score is added unscaled.
// With 30 additional, multiplier 2.5 and 50 money, the reward is 30 + 125 = 155. Fractions of the
// scaled part are cut off.
int UiWinController::ComputeReward(int additionalLevelScore, float scoreMultiplier, int levelMoneyReward) {
    // Held within int: a float beyond it converts to an undefined value.
    const float scaled = scoreMultiplier * float(levelMoneyReward);
    // NaN is the one value unequal to itself, and it counts as 0. The upper bound is the largest
    // float below 2^31, so whatever reaches the cast fits an int.
    const int multiplied = !(scaled == scaled)       ? 0
                           : scaled >= 2147483520.f  ? std::numeric_limits<int>::max()
                           : scaled <= -2147483648.f ? std::numeric_limits<int>::lowest()
                                                     : int(scaled);
    return Engine::SaturatingAdd(additionalLevelScore, multiplied);
}

UiWinController::UiWinController(Core::LevelEvents& levelEvents,
                                 const Configs::GameplayConfig& gameplayConfig, IUiWinScreen& screen,
                                 Profiles::IGameProfileController& gameProfileController,
                                 Score::IScoreDataStorage& scoreDataStorage,
                                 Core::IGameController& gameController, Ads::INetStatusManager* netStatus,
                                 const Configs::UIConfig& uiConfig, IUiNavigator& uiNavigator,
                                 Core::ISceneManager& sceneManager, Engine::Timers& timers)
    : _levelEvents(levelEvents), _gameplayConfig(gameplayConfig), _screen(screen),
      _gameProfileController(gameProfileController), _scoreDataStorage(scoreDataStorage),
      _gameController(gameController), _netStatus(netStatus), _uiConfig(uiConfig), _uiNavigator(uiNavigator),
      _sceneManager(sceneManager), _timers(timers) {}

std::string UiWinController::RewardText() const {
    return Engine::Format("{0}", _currentReward);
}

// Wires the whole flow: a won level computes the reward, opening the screen resets it, and the
// buttons, the advertisement and the network move it on. The arrow stays still until the screen
// opens.
void UiWinController::Initialize() {
    _screen.SetAddsButtonActive(true);
    _lifetimeDisposables += _levelEvents.OnLevelEnded.Subscribe([this](bool won) {
        if (won) {
            ComputeReward();
        }
    });
    _lifetimeDisposables += _screen.OnContinueButtonPress().Subscribe([this] { Continue(); });
    // The one place where coins are paid. Continue only starts the flight, and the profile changes
    // when the screen reports that the coins arrived.
    _lifetimeDisposables +=
        _screen.OnCoinsReached().Subscribe([this] { _gameProfileController.AddCoins(_currentReward); });
    _lifetimeDisposables += _screen.OnAddsButtonClick().Subscribe([this] { OnAdsButton(); });
    _lifetimeDisposables += _screen.OnOpened().Subscribe([this] { OnScreenOpened(); });
    if (auto* ads = Ads::AdsManager::Current()) {
        _lifetimeDisposables += ads->IsShowing.Subscribe([this](const bool& showing) {
            // An advertisement that closes with no reward claimed puts the screen back to waiting.
            // The screen check ignores advertisements shown elsewhere.
            if (!showing && _uiNavigator.Screen().Value() == EScreen::Win && !_multiplierClaimed) {
                Restore();
            }
        });
    }
    if (_netStatus) {
        _lifetimeDisposables += _netStatus->NetworkStatus().Subscribe([this](const bool& online) {
            _screen.SetAdsButtonInteractable(online);
            // Offline no advertisement can be expected, so the continue button comes without its
            // delay.
            if (!online) {
                ShowContinue(0.f);
            }
        });
    }
    _screen.PlayScaler(false);
}

// The pending delay is released as well, since its callback captures this.
void UiWinController::Dispose() {
    _adDelay.Release();
    _lifetimeDisposables.Clear();
}

// The arrow changes the multiplier between frames, so it is polled; the texts are rewritten only
// when it differs from the last one seen. The reward is passed unmultiplied.
void UiWinController::Tick() {
    const int multiplier = _screen.GetMultiplier();
    if (multiplier != _lastMultiplier) {
        _lastMultiplier = multiplier;
        _screen.SetMultipliedReward(_currentReward);
        _screen.SetMultiplierButtonText();
    }
}

// Runs when the level is won, so the amount is ready before OnScreenOpened puts it on the continue
// button.
void UiWinController::ComputeReward() {
    _currentReward = ComputeReward(
        _scoreDataStorage.AdditionalLevelScore().Value(), _scoreDataStorage.ScoreMultiplier(),
        _gameplayConfig.LevelMoneyRewardAt(_gameProfileController.GetGameProfile().LevelNumber));
    _screen.SetReward(_currentReward);
    _screen.SetScoreMultiplier(_scoreDataStorage.ScoreMultiplier());
    _screen.SetMultipliedReward(_currentReward);
}

// Clears both flags first: with either still set from the last win, the advertisement button would
// do nothing. The continue button is hidden, then asked for again with its delay, so the
// advertisement is offered first.
void UiWinController::OnScreenOpened() {
    _multiplierClaimed = false;
    _continued = false;
    _screen.SetAddsButtonActive(true);
    _screen.SetAdsButtonInteractable(_netStatus ? _netStatus->NetworkStatus().Value() : true);
    _screen.SetContinueButtonActive(false, "", 0.f);
    _screen.SetContinueButtonActive(true, RewardText(), _uiConfig.ContinueButtonDelay);
    _screen.PlayScaler(true);
    _screen.ShowMultiplier(true);
    _screen.SetRaysTween();
    _screen.PlayProgressBarAnim();
}

// Late network or advertisement events also end up here; after Continue they must not bring the
// button back.
void UiWinController::ShowContinue(float delay) {
    if (!_continued) {
        _screen.SetContinueButtonActive(true, RewardText(), delay);
    }
}

// Freezes the arrow at once, so that the multiplier the player tapped on is the one paid, and lets
// its sector flash before the advertisement is requested.
void UiWinController::OnAdsButton() {
    if (_continued || _multiplierClaimed) {
        return;
    }
    _screen.SetAdsButtonInteractable(false);
    _screen.SetContinueButtonActive(false, "", 0.f);
    // A way out if no advertisement comes. With MultiplierWinScreenDelay at 1.5, the request goes
    // out after 1.5 and the continue button follows after 3.
    ShowContinue(2.f * _uiConfig.MultiplierWinScreenDelay);
    _screen.PlayScaler(false);
    _screen.PlayFlashing(true);
    _adDelay = _timers.After(_uiConfig.MultiplierWinScreenDelay, [this] { RequestAdvertisement(); });
}

void UiWinController::RequestAdvertisement() {
    Ads::AdsManager* ads = Ads::AdsManager::Current();
    if (!ads) {
        // Nothing to ask: as when asking fails, the screen goes back to waiting.
        _screen.SetAdsButtonInteractable(true);
        _screen.PlayFlashing(false);
        _screen.PlayScaler(true);
        return;
    }
    if (!ads->CanShowRewarded()) {
        return; // the continue button comes when its delay ends
    }
    ads->TryShowRewardedVideo([this] { OnReward(); }, "watch_skin_ads", -1, "", -1, "", false, "");
    if (_netStatus && !_netStatus->NetworkStatus().Value()) {
        ShowContinue(0.f);
    }
}

// Pays the multiplied reward once: the claimed flag turns away a second report, and _continued one
// that comes after the player has moved on.
void UiWinController::OnReward() {
    if (_continued || _multiplierClaimed) {
        return;
    }
    _multiplierClaimed = true;
    // Must come before Continue, which reads _currentReward for the coin flight, as does the later
    // payment. A reward of 150 at x4 becomes 600.
    _currentReward *= _screen.GetMultiplier();
    _screen.SetReward(_currentReward);
    _screen.PlayFlashing(false);
    _screen.ShowMultiplier(false);
    Continue();
}

// Makes the offer open again: the arrow sweeps, the flashing ends and both buttons can be used.
void UiWinController::Restore() {
    if (_continued) {
        return;
    }
    _screen.SetAdsButtonInteractable(true);
    ShowContinue(0.f);
    _screen.PlayScaler(true);
    _screen.PlayFlashing(false);
}

// The common end of both ways out, the continue button and a claimed reward. The flag is set
// before anything else, so whatever the calls below set off finds the screen finished.
void UiWinController::Continue() {
    if (_continued) {
        return;
    }
    _continued = true;
    _adDelay.Release();
    _screen.SetAddsButtonActive(false);
    _screen.SetContinueButtonActive(false, "", 0.f);
    _screen.PlayScaler(false);
    _screen.ShowMultiplier(false);
    // These are only the two ends of the coin count shown: 1000 coins and a reward of 150 run from
    // 1000 to 1150. Nothing is added to the profile here.
    const int64_t oldCoins = _gameProfileController.GetGameProfile().Coins.Value();
    const int64_t newCoins = oldCoins + _currentReward;
    // At least 1, as a remainder by 0 is undefined. With a periodicity of 5, scene indexes 4, 9
    // and 14 are box levels.
    const int periodicity = std::max(1, _gameplayConfig.BoxesPeriodicity);
    const bool boxLevel = (_sceneManager.GetLevelSceneIndex() + 1) % periodicity == 0;
    // A main scene without the box screen (tests, tools) leads on from a box level as from any.
    if (boxLevel && _uiNavigator.HasScreen(EScreen::Box)) {
        _screen.PlayGetCoinsEffect(oldCoins, newCoins, [this] { _uiNavigator.Open(EScreen::Box); });
    } else {
        // Captures the game controller and not this, so the callback does not depend on the win
        // controller when the effect ends.
        Core::IGameController& gameController = _gameController;
        _screen.PlayContinueLevelEffects(oldCoins, newCoins,
                                         [&gameController] { gameController.OpenNextLevel(); });
    }
}

} // namespace Game::Ui
