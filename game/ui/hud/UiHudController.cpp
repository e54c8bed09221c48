// The level's side of the heads-up display.
#include "game/ui/hud/UiHudController.h"

#include "engine/core/Format.h"
#include "game/ads/AdsManager.h"
#include "game/ads/INetStatusManager.h"
#include "game/configs/LevelsConfig.h"
#include "game/configs/UIConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/profiles/GameProfile.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/hud/HudElementBase.h"
#include "game/ui/hud/LevelNumbering.h"
#include "game/ui/hud/UiHudView.h"
#include "game/ui/navigation/IUiNavigator.h"

#include <algorithm>

namespace Game::Ui {

UiHudController::UiHudController(IUiHudView& view, IUiNavigator& uiNavigator,
                                 Profiles::GameProfile& gameProfile, const Configs::UIConfig& uiConfig,
                                 Core::LevelEvents& levelEvents, Hero::IHeroDataStorage* heroDataStorage,
                                 const Configs::LevelsConfig& levelsConfig, Ads::INetStatusManager* netStatus)
    : _view(view), _uiNavigator(uiNavigator), _gameProfile(gameProfile), _uiConfig(uiConfig),
      _levelEvents(levelEvents), _heroDataStorage(heroDataStorage), _levelsConfig(levelsConfig),
      _netStatus(netStatus) {}

void UiHudController::Initialize() {
    _lifetimeDisposables +=
        _gameProfile.Coins.Subscribe([this](const int64_t& coins) { _view.SetMoneyValue(coins); });
    _lifetimeDisposables += _uiNavigator.Screen().Subscribe([this](const EScreen& s) { OnScreenChanged(s); });
    _view.SetLevelValue(LevelLabelText(_gameProfile.LevelNumber, _levelsConfig));
    _lifetimeDisposables += _view.OnSkipLevelClick().Subscribe([this] { Skip(); });
    if (_heroDataStorage) {
        _lifetimeDisposables += _heroDataStorage->RageRate().Subscribe([this](const float& rate) {
            _view.SetRageRate(rate);
            if (rate == 1.f) {
                _view.SetRageActive(true);
            } else if (rate == 0.f) {
                _view.SetRageActive(false);
            }
        });
    }
    if (_netStatus) {
        _lifetimeDisposables += _netStatus->NetworkStatus().Subscribe([this](const bool& online) {
            // The shared HUD interface has no element list; the network state goes to the
            // elements of the game's own view.
            auto* view = dynamic_cast<UiHudView*>(&_view);
            if (!view) {
                return;
            }
            for (IHudElementBase* element : view->HudElements()) {
                if (auto* dependent = dynamic_cast<Ads::INetConnectDependent*>(element)) {
                    dependent->ProcessNetState(online);
                }
            }
        });
    }
}

void UiHudController::Dispose() {
    _lifetimeDisposables.Clear();
}

void UiHudController::OnScreenChanged(EScreen screen) {
    auto it = _uiConfig.ScreenHudElement.find(screen);
    if (it != _uiConfig.ScreenHudElement.end()) {
        _view.Show(it->second);
    } else {
        _view.HideAll();
    }
    if (screen == EScreen::MainMenu) {
        RefreshLevelProgress();
    }
}

void UiHudController::RefreshLevelProgress() {
    if (_levelsConfig.SettingOrder.empty()) {
        return;
    }
    const int cycle = _levelsConfig.LevelCount + _levelsConfig.BonusCount;
    if (cycle <= 0) {
        return; // no cycle to place the level in (caught by the configuration's rules too)
    }
    const int level = _gameProfile.LevelNumber;
    const int pos = level % cycle;
    // The cycle a level belongs to: a bonus level closes its cycle (pos 0), so it shows the
    // icons of the settings it sits between, as the run's progress bar does, not the next pair.
    const int pass = std::max(level - 1, 0) / cycle;
    _view.SetProgressValue(ProgressLevelText(level, _levelsConfig));
    _view.SetProgressActive(pos != 0 ? pos : cycle);
    const auto count = int(_levelsConfig.SettingOrder.size());
    _view.SetProgressFromIcon(_levelsConfig.SettingOrder[size_t(pass % count)].Icon);
    _view.SetProgressToIcon(_levelsConfig.SettingOrder[size_t((pass + 1) % count)].Icon);
}

void UiHudController::Skip() {
    Ads::AdsManager* ads = Ads::AdsManager::Current();
    if (!ads) {
        return;
    }
    // EndLevel, not a bare OnLevelEnded: a finish reached while the advertisement played has
    // already ended the level, and a second end would pay twice.
    ads->TryShowRewardedVideo([this] { _levelEvents.EndLevel(true); }, "skip_level", -1, "", -1, "", false,
                              "");
}

} // namespace Game::Ui
