// The level's load, start and end handling and its choice of setting.
#include "game/level/LevelController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LevelLoadInterstitialRule.h"
#include "game/audio/IMusicPlayer.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/UIConfig.h"
#include "game/core/IGameController.h"
#include "game/core/ILevelControllerProxy.h"
#include "game/core/ISceneManager.h"
#include "game/core/LevelEvents.h"
#include "game/environment/SettingSetter.h"
#include "game/hero/IHeroFacade.h"
#include "game/input/IInputState.h"
#include "game/profiles/IGameProfileController.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/ui/IConsentPrompt.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/IUiVeilEffect.h"

#include <algorithm>
#include <string>

namespace Game::Level {

// Reacts to the loaded, started and ended events of one level, which Initialize subscribes to, so
// it has to run before those events fire. Loading settles the environment setting and the progress
// bar first, then the veil and consent window, then the interstitial. Remote values may come
// before or after loading, so the setting choice can run late and redraw the bar. The handlers
// share this level's own setting order and the _gameState flag, which is set once the delayed
// first-level opening has run. Dispose ends the subscriptions and the pending delay.
LevelController::LevelController(Collaborators collaborators) : _c(collaborators) {}

float LevelController::Progress() const {
    return _c.Hero ? _c.Hero->LevelProgress() : 0.f;
}

int LevelController::LevelIndex() const {
    return _c.SceneManager.GetLevelSceneIndex();
}

void LevelController::Initialize() {
    _lifetimeDisposables += _c.LevelEvents.OnLevelLoaded.Subscribe([this] { LevelLoadHandler(); });
    _lifetimeDisposables += _c.LevelEvents.OnLevelStarted.Subscribe([this] { LevelStartHandler(); });
    _lifetimeDisposables += _c.LevelEvents.OnLevelEnded.Subscribe([this](bool) { LevelEndHandler(); });
    if (_c.Consent) {
        _lifetimeDisposables += _c.Consent->OnConfirm().Subscribe([this] { ConsentHandler(); });
    }
    // The level number is stored less one and gets the one back in LevelLoadHandler: a
    // FirstAdsLevel of 3 is kept as 2 and passed on as 3. Until this callback runs the field is 0,
    // so the interstitial rule receives 1.
    _lifetimeDisposables += _c.RemoteConfigsManager.IsRemoteConfigsReady().Subscribe(
        [this](const bool&) { _firstInterLevelNumber = _c.RemoteConfigsManager.FirstAdsLevel() - 1; });
    _c.LevelControllerProxy.Add(*this);

    // The order is copied, so a later exchange with Jungle changes this level only and leaves the
    // shared config as it was.
    _settingOrder.Order = _c.GameplayConfig.DefaultSettingsOrder;
    // SettingOrder divides by the periodicity and takes remainders with it, so a configured 0
    // would be a division by zero.
    _settingOrder.Periodicity = std::max(1, _c.GameplayConfig.SettingPeriodicity);
    // Written to the shared level events for others to read. With a periodicity of 5, index 4 is a
    // bonus level because 5 % 5 is 0; with a periodicity of 1 every level is one.
    _c.LevelEvents.IsBonusLevel = _settingOrder.IsBonusLevel(LevelIndex());

    std::string missingInterface, missingLevel;
    // Adds a name only when its collaborator is null, with a comma before all but the first: a
    // missing veil and HUD give "veil, HUD".
    const auto note = [](std::string& list, bool present, const char* name) {
        if (!present) {
            list += list.empty() ? name : Engine::Format(", {0}", name);
        }
    };
    note(missingInterface, _c.VeilEffect, "veil");
    note(missingInterface, _c.Consent, "consent window");
    note(missingInterface, _c.HudView, "HUD");
    note(missingLevel, _c.MusicPlayer, "music");
    note(missingLevel, _c.InputState, "steering");
    note(missingLevel, _c.Hero, "hero");
    note(missingLevel, _c.SettingSetter, "setting setter");
    if (!missingInterface.empty()) {
        Engine::Log::Info("Level controller: no {0} in reach (level opened on its own); skipped",
                          missingInterface);
    }
    if (!missingLevel.empty()) {
        Engine::Log::Info("Level controller: no {0} in reach; skipped", missingLevel);
    }
}

void LevelController::Dispose() {
    _c.LevelControllerProxy.Remove(*this);
    // The timer and event callbacks capture a bare this, so neither may outlive the controller.
    _loadingDelay.Release();
    _lifetimeDisposables.Clear();
}

void LevelController::LevelLoadHandler() {
    // 1. Setting. While the remote values are not there the first setting is the default
    // Jungle, which changes nothing; the choice runs again when they arrive.
    if (_c.RemoteConfigsManager.IsRemoteConfigsReady().Value()) {
        SetNeededSetting();
    } else {
        // Kept in the lifetime bag, so a level closed before the values arrive is not called back.
        // SetNeededSetting redraws the progress bar itself, which replaces the one drawn below
        // from the default order.
        _lifetimeDisposables += _c.RemoteConfigsManager.IsRemoteConfigsReady().Subscribe(
            [this](const bool&) { SetNeededSetting(); });
    }

    // 2. Progress bar.
    UpdateProgressBar();

    // 3. Veil and consent.
    Profiles::GameProfile& profile = _c.GameProfileController.GetGameProfile();
    const bool firstSessionLevel = _c.GameController.FirstSessionLevel();
    if (firstSessionLevel) {
        // The delay is held in a member so that Dispose can end it before it elapses. The flag
        // checked first makes the opening happen once, even if a second load event starts another
        // delay.
        _loadingDelay = _c.Timers.After(_c.UiConfig.AppLoadingDelay, [this] {
            if (_gameState) {
                return;
            }
            // The loading screen goes when the level is ready, consent or not, and only then
            // does the consent window ask: over the game itself (with its own dim and the game's
            // clock stopped), not over the loading screen.
            HideVeil();
            // The profile is asked for again here instead of using the reference taken at load, so
            // consent is judged as it stands when the delay ends.
            if (!_c.GameProfileController.GetGameProfile().HasUserConsent && _c.Consent) {
                _c.Consent->ShowPrompt();
            }
            _gameState = true;
        });
    } else {
        HideVeil();
    }

    // 4. Interstitial.
    if (Ads::ShouldRequestLevelLoadInterstitial(firstSessionLevel, profile.LevelsPlayed,
                                                _firstInterLevelNumber + 1)) {
        if (Ads::AdsManager* ads = Ads::AdsManager::Current()) {
            ads->TryShowInterstitial("level_load", -1, "", -1, "", false, "");
        } else {
            Engine::Log::Info("Level controller: no advertising manager; no level-load interstitial");
        }
    }
}

void LevelController::ConsentHandler() {
    // Before the delayed opening has run, a confirmation leaves the veil alone, since the level
    // may still be waiting behind it. On later levels of a run the flag stays false and
    // LevelLoadHandler has lifted the veil already.
    if (_gameState) {
        HideVeil();
    }
}

void LevelController::HideVeil() {
    if (_c.VeilEffect) {
        _c.VeilEffect->Hide();
    }
}

void LevelController::SetNeededSetting() {
    const ESettingType first = _c.RemoteConfigsManager.FirstSetting();
    // Returning here leaves both the order and the authored setting untouched; for Jungle the
    // exchange would only swap it with itself.
    if (first == ESettingType::Jungle || first == ESettingType::Bonus) {
        return;
    }
    // The order is this level's own copy: exchanging it a second time (a later notification
    // with the same value) would undo the first exchange.
    if (!_exchanged) {
        if (!_settingOrder.ExchangeWithJungle(first)) {
            Engine::Log::Warning("Level controller: remote first setting {0} is not in the setting order; "
                                 "the default order stays",
                                 Engine::ToString(first));
            return;
        }
        _exchanged = true;
    }
    // Comes after the exchange so that the bar shows the new order, and before the setter check so
    // that it is redrawn even when no setting can be applied.
    UpdateProgressBar();
    if (!_c.SettingSetter) {
        return;
    }
    // None means the level keeps the setting it was authored in, as bonus levels do.
    if (const ESettingType setting = _settingOrder.SettingToApply(first, LevelIndex());
        setting != ESettingType::None) {
        _c.SettingSetter->ApplySetting(setting);
    }
}

void LevelController::UpdateProgressBar() {
    if (!_c.HudView) {
        return;
    }
    const int i = LevelIndex();
    _c.HudView->UpdateProgressBar(_settingOrder.LevelInBlock(i), _settingOrder.CurrentSetting(i),
                                  _settingOrder.NextSetting(i), nullptr, false);
}

void LevelController::LevelStartHandler() {
    if (_c.MusicPlayer) {
        _c.MusicPlayer->Play(EMusic::Gameplay, false);
    }
    if (_c.InputState) {
        _c.InputState->EnableJoystick();
    }
    if (_c.Hero) {
        // Passing false is what sets the hero going; the call is a stop switch being turned off.
        _c.Hero->StopHero(false);
    }
}

void LevelController::LevelEndHandler() {
    if (_c.MusicPlayer) {
        // Only the looping is turned off; the music is not stopped here.
        _c.MusicPlayer->SetLoop(false);
    }
    if (_c.InputState) {
        _c.InputState->DisableJoystick();
    }
}

} // namespace Game::Level
