// Purchases and progress of the main menu.
#include "game/ui/menu/UiMainMenuController.h"

#include "engine/core/Saturating.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"
#include "game/ads/INetStatusManager.h"
#include "game/configs/UIConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/IGameProfileController.h"
#include "game/ui/effects/IUiEffects.h"
#include "game/ui/menu/IUiMainMenu.h"
#include "game/ui/navigation/IUiNavigator.h"

#include <utility>

namespace Game::Ui {

// Only stores its collaborators; nothing is subscribed until Initialize. The network status, hero
// data and tap effect may be null and are checked before use, while the references must outlive
// the controller.
UiMainMenuController::UiMainMenuController(
    Profiles::GameProfile& gameProfile, const Configs::UpgradesConfig& upgradesConfig, IUiMainMenu& screen,
    Profiles::IGameProfileController& gameProfileController, Ads::INetStatusManager* netStatus,
    Hero::IHeroDataStorage* heroDataStorage, IUiNavigator& uiNavigator, IUiTapToStartEffect* tapToStartEffect,
    const Configs::UIConfig& uiConfig, Core::LevelEvents& levelEvents, Engine::Timers& timers)
    : _gameProfile(gameProfile), _upgradesConfig(upgradesConfig), _screen(screen),
      _gameProfileController(gameProfileController), _netStatus(netStatus), _heroDataStorage(heroDataStorage),
      _uiNavigator(uiNavigator), _tapToStartEffect(tapToStartEffect), _uiConfig(uiConfig),
      _levelEvents(levelEvents), _timers(timers) {}

int UiMainMenuController::CurrentSkinLevel() const {
    return _gameProfile.CurrentSkinLevel.Value();
}

int UiMainMenuController::HeroDamage() const {
    return _heroDataStorage ? _heroDataStorage->HeroDamage().Value() : 0;
}

void UiMainMenuController::Initialize() {
    // Filled before any subscription, because the handlers look up a type's level here and
    // dereference the result without a further test.
    _profileLinks = {{EUpgrade::Damage, &_gameProfile.HeroDamageLevel},
                     {EUpgrade::Evolution, &_gameProfile.HeroRageDurationLevel}};
    _analyticsNames = {{EUpgrade::Damage, "claim_damage"}, {EUpgrade::Evolution, "claim_evolution"}};
    _lifetimeDisposables +=
        _screen.OnUpgradeClick().Subscribe([this](EUpgrade type) { OnUpgradeClick(type); });
    if (_netStatus) {
        _lifetimeDisposables +=
            _netStatus->NetworkStatus().Subscribe([this](const bool& online) { OnNetworkChanged(online); });
    }
    // Coins won, spent or given change what can be paid for.
    _lifetimeDisposables += _gameProfile.Coins.Subscribe([this](const int64_t&) { RefreshNotifications(); });
    if (_heroDataStorage) {
        _lifetimeDisposables += _heroDataStorage->HeroDamage().Subscribe([this](const int& damage) {
            // On other screens the change isn't animated; Refresh writes the current damage when
            // the menu opens.
            if (_uiNavigator.Screen().Value() == EScreen::MainMenu) {
                _screen.UpdateHeroDamage(damage, false);
            }
        });
    }
    _boxBonusTimer = _timers.After(_upgradesConfig.TimeToReachBoxBonus, [this] { ApplyBoxBonus(); });
    // Once the run has started the bonus waits for the next menu: applied now, it could open
    // the new-skin choice over the running level.
    _lifetimeDisposables += _levelEvents.OnLevelStarted.Subscribe([this] { _boxBonusTimer.Release(); });
    // Refresh comes first because it stops running counts and writes final values; a bonus applied
    // before it would lose its animation.
    _lifetimeDisposables += _screen.OnOpened().Subscribe([this] {
        Refresh();
        // The flag is read and cleared in one step, so ApplyBoxBonus is free to set it again if it
        // has to wait once more.
        if (std::exchange(_boxBonusDeferred, false)) {
            ApplyBoxBonus();
        }
    });
    if (auto* ads = Ads::AdsManager::Current()) {
        _lifetimeDisposables += ads->IsShowing.Subscribe([this](const bool& showing) {
            // The buttons are released one frame after the advertisement closes. If a purchase
            // completes a creature in between, the screen itself still refuses to unlock them.
            if (!showing && !_screen.IsEvolving()) {
                _adsLoadingReset =
                    _timers.NextFrame([this] { _screen.SetAdsLoading(false, EUpgrade::None); });
            }
        });
    }
}

// The timers and subscriptions call back into this object, so they must be released before it is
// destroyed.
void UiMainMenuController::Dispose() {
    _boxBonusTimer.Release();
    _adsLoadingReset.Release();
    _lifetimeDisposables.Clear();
}

// Brings the whole menu in line with the profile without animation. RefreshValues must precede
// SetAdsLoading, which reopens only the buttons whose CanUpgrade it has just set.
void UiMainMenuController::Refresh() {
    RefreshValues(EUpgrade::Evolution);
    RefreshValues(EUpgrade::Damage);
    _screen.UpdateEvolveStatus(0, _gameProfile.PercentToNextSkin.Value(), CurrentSkinLevel(), true);
    _screen.UpdateHeroDamage(HeroDamage(), true);
    _screen.SetFullscreenButtonInteractable(true);
    _screen.SetAdsLoading(false, EUpgrade::None);
    if (_tapToStartEffect) {
        _tapToStartEffect->Play();
    }
}

// Shows the level reached, with the price of the one after it, and settles whether the type can go
// further. It closes a finished button but doesn't open one; Refresh leaves that to SetAdsLoading.
void UiMainMenuController::RefreshValues(EUpgrade type) {
    const std::vector<Configs::UpgradeData>* list = _upgradesConfig.GetData(type);
    if (!list) {
        return;
    }
    const int level = _profileLinks[type]->Value();
    const int count = int(list->size());
    // The last entry is the final level: with five entries, level 3 can still go to 4, and level 4
    // is the end.
    bool can = level < count - 1;
    _screen.SetUpgradeLevel(type, level);
    if (can) {
        const Configs::UpgradeData& next = (*list)[size_t(level + 1)];
        _screen.SetUpgradeFree(type, next.ByAd);
        _screen.SetUpgradePrice(type, next.Price);
    } else {
        _screen.HideUpgradePriceBlock(type);
        _screen.SetButtonInteractable(type, false);
    }
    if (type == EUpgrade::Evolution && CurrentSkinLevel() >= int(_uiConfig.DinoSprites.size())) {
        // Every creature is unlocked: nothing left to evolve into.
        _screen.HideUpgradePriceBlock(type);
        _screen.SetButtonInteractable(type, false);
        can = false;
    }
    _screen.SetCanUpgrade(type, can);
    // The marker needs both a further level and the means to get it now, whereas CanUpgrade
    // depends on the former alone.
    _screen.SetUpgradeNotification(type, can && CanAffordNext(type));
}

bool UiMainMenuController::CanAffordNext(EUpgrade type) const {
    const std::vector<Configs::UpgradeData>* list = _upgradesConfig.GetData(type);
    // Uses find rather than operator[], since a button may be authored with a type that has no
    // level in the profile; such a type is never affordable.
    const auto link = _profileLinks.find(type);
    if (!list || link == _profileLinks.end()) {
        return false;
    }
    const int level = link->second->Value();
    // The next entry is level + 1, so -1 is the lowest level that still gives a valid index, the
    // first entry.
    if (level < -1 || level + 1 >= int(list->size())) {
        return false;
    }
    const Configs::UpgradeData& next = (*list)[size_t(level + 1)];
    if (next.ByAd) {
        // An advertisement costs no coins, only a connection. Without a network status to ask, it
        // counts as available.
        return !_netStatus || _netStatus->NetworkStatus().Value();
    }
    return _gameProfile.Coins.Value() >= next.Price;
}

// Recomputes the markers alone, as prices and levels don't change when coins or the connection do.
void UiMainMenuController::RefreshNotifications() {
    for (const UiUpgradeData& entry : _screen.Upgrades()) {
        _screen.SetUpgradeNotification(entry.Type, entry.CanUpgrade && CanAffordNext(entry.Type));
    }
}

void UiMainMenuController::OnUpgradeClick(EUpgrade type) {
    if (_screen.IsEvolving()) {
        return; // the new creature's choice comes first
    }
    if (type == EUpgrade::Evolution) {
        Buy(type, true);
    } else if (type == EUpgrade::Damage) {
        Buy(type, false);
    }
}

// Takes one of two routes to CompletePurchase: at once after paying coins, or later from the
// advertisement's reward. The type must be in _profileLinks, because operator[] would insert a
// null pointer for another one; OnUpgradeClick passes only the two that are.
void UiMainMenuController::Buy(EUpgrade type, bool addSkinProgress) {
    const std::vector<Configs::UpgradeData>* list = _upgradesConfig.GetData(type);
    const int level = _profileLinks[type]->Value();
    if (!list || level >= int(list->size()) - 1) {
        return;
    }
    const Configs::UpgradeData& next = (*list)[size_t(level + 1)];
    if (next.ByAd) {
        Ads::AdsManager* ads = Ads::AdsManager::Current();
        // Checked before the loading state is shown, so a button isn't locked for an advertisement
        // that can't be played.
        if (!ads || !ads->CanShowRewarded()) {
            return;
        }
        _screen.SetAdsLoading(true, type);
        // The level the advertisement was asked for: a reward that arrives after another
        // purchase moved the level on must not buy a second step.
        ads->TryShowRewardedVideo(
            [this, type, addSkinProgress, level] {
                // If the advertisement was asked for at level 2 and the level is 3 by the time the
                // reward arrives, nothing more is bought.
                if (_profileLinks[type]->Value() == level) {
                    CompletePurchase(type, addSkinProgress);
                }
            },
            _analyticsNames[type], -1, "", -1, "", false, "");
        return;
    }
    if (_gameProfileController.TrySpendCoins(next.Price)) {
        CompletePurchase(type, addSkinProgress);
    }
}

// The level is raised first: RefreshValues then shows the price of the following step, and
// AddSkinProgress takes its percentage from the level just bought.
void UiMainMenuController::CompletePurchase(EUpgrade type, bool addSkinProgress) {
    Engine::ObservableValue<int32_t>& level = *_profileLinks[type];
    level = level.Value() + 1;
    RefreshValues(type);
    _screen.AnimateButton(type);
    if (addSkinProgress) {
        AddSkinProgress();
    }
}

void UiMainMenuController::AddSkinProgress() {
    // Creature and percentage are read before the profile is changed, so the count starts from
    // what the player was seeing.
    const int dino = CurrentSkinLevel();
    const int old = _gameProfile.PercentToNextSkin.Value();
    const int level = _gameProfile.HeroRageDurationLevel.Value();
    const auto& list = _upgradesConfig.EvolutionUpgrades;
    // A level outside the list adds nothing instead of reading past its end.
    const int v = level >= 0 && level < int(list.size()) ? list[size_t(level)].Value : 0;
    _gameProfileController.AddPercentToNextSkin(v);
    // The sum may exceed 100 and is passed on uncapped; the screen needs the surplus to show what
    // carries over. From 90 with 25 added it receives 115.
    _screen.UpdateEvolveStatus(old, Engine::SaturatingAdd(old, v), dino, false);
}

void UiMainMenuController::ApplyBoxBonus() {
    if (_boxBonusApplied) {
        return;
    }
    if (_screen.IsEvolving()) {
        // A purchase has just completed a creature and its choice of look is due: a second
        // count now would cancel that hand-over and leave the menu locked. The bonus comes
        // when the menu is back.
        _boxBonusDeferred = true;
        return;
    }
    // Set even when both bonuses are zero, so this controller goes through them once at most.
    _boxBonusApplied = true;
    if (_gameProfile.LastEvolutionBoxBonus != 0) {
        const int bonus = _gameProfile.LastEvolutionBoxBonus;
        const int old = _gameProfile.PercentToNextSkin.Value();
        _gameProfileController.AddPercentToNextSkin(bonus);
        _screen.UpdateEvolveStatus(old, Engine::SaturatingAdd(old, bonus), CurrentSkinLevel(), false);
        // Adds the bonus to the running total kept in the profile, with 0 and MaxBoxBonus given as
        // the limits of the sum.
        _gameProfile.EvolutionBoxBonus = Engine::SaturatingAdd(_gameProfile.EvolutionBoxBonus.Value(), bonus,
                                                               0, Profiles::ProfileLimits::MaxBoxBonus);
        // Zeroed once it has been added, so a later menu doesn't grant the same bonus again.
        _gameProfile.LastEvolutionBoxBonus = 0;
    }
    if (_gameProfile.LastDamageBoxBonus != 0) {
        const int bonus = _gameProfile.LastDamageBoxBonus;
        _screen.UpdateHeroDamage(HeroDamage() + bonus, false);
        _gameProfile.DamageBoxBonus = Engine::SaturatingAdd(_gameProfile.DamageBoxBonus.Value(), bonus, 0,
                                                            Profiles::ProfileLimits::MaxBoxBonus);
        _gameProfile.LastDamageBoxBonus = 0;
    }
}

void UiMainMenuController::OnNetworkChanged(bool online) {
    for (const UiUpgradeData& entry : _screen.Upgrades()) {
        const std::vector<Configs::UpgradeData>* list = _upgradesConfig.GetData(entry.Type);
        if (!list) {
            continue;
        }
        const int level = _profileLinks[entry.Type]->Value();
        const int count = int(list->size());
        if (level + 1 < count - 1 && (*list)[size_t(level + 1)].ByAd && entry.CanUpgrade) {
            _screen.SetButtonInteractable(entry.Type, online);
        }
    }
    // Runs for all buttons after the loop, because CanAffordNext also depends on the connection
    // when the next step is paid for by an advertisement.
    RefreshNotifications();
}

} // namespace Game::Ui
