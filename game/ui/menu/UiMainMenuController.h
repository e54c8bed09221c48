// The main menu's logic for one level: upgrade purchases for coins or advertisements, skin
// progress, the hero's damage, reward-box bonuses and the network state.
#pragma once

#include "engine/core/ObservableValue.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/vocabulary/Enumerations.h"

#include <map>
#include <string>

namespace Engine {
class Timers;
}
namespace Game::Profiles {
class GameProfile;
class IGameProfileController;
} // namespace Game::Profiles
namespace Game::Configs {
struct UpgradesConfig;
struct UIConfig;
} // namespace Game::Configs
namespace Game::Ads {
class INetStatusManager;
}
namespace Game::Hero {
class IHeroDataStorage;
}
namespace Game::Core {
class LevelEvents;
}

namespace Game::Ui {

class IUiMainMenu;
class IUiNavigator;
class IUiTapToStartEffect;

class UiMainMenuController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // netStatus, heroDataStorage and tapToStartEffect may be null.
    UiMainMenuController(Profiles::GameProfile& gameProfile, const Configs::UpgradesConfig& upgradesConfig,
                         IUiMainMenu& screen, Profiles::IGameProfileController& gameProfileController,
                         Ads::INetStatusManager* netStatus, Hero::IHeroDataStorage* heroDataStorage,
                         IUiNavigator& uiNavigator, IUiTapToStartEffect* tapToStartEffect,
                         const Configs::UIConfig& uiConfig, Core::LevelEvents& levelEvents,
                         Engine::Timers& timers);

    void Initialize() override;
    void Dispose() override;

    int CurrentSkinLevel() const;
    // What the box-bonus timer does; public for tests.
    void ApplyBoxBonus();

private:
    void Refresh();
    void RefreshValues(EUpgrade type);
    // The marker says "you can buy this now": a next step exists and its price can be paid
    // (coins in hand, or an advertisement while online).
    bool CanAffordNext(EUpgrade type) const;
    void RefreshNotifications();
    void OnUpgradeClick(EUpgrade type);
    void Buy(EUpgrade type, bool addSkinProgress);
    void CompletePurchase(EUpgrade type, bool addSkinProgress);
    void AddSkinProgress();
    void OnNetworkChanged(bool online);
    int HeroDamage() const;

    Profiles::GameProfile& _gameProfile;
    const Configs::UpgradesConfig& _upgradesConfig;
    IUiMainMenu& _screen;
    Profiles::IGameProfileController& _gameProfileController;
    Ads::INetStatusManager* _netStatus;
    Hero::IHeroDataStorage* _heroDataStorage;
    IUiNavigator& _uiNavigator;
    IUiTapToStartEffect* _tapToStartEffect;
    const Configs::UIConfig& _uiConfig;
    Core::LevelEvents& _levelEvents;
    Engine::Timers& _timers;
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::Subscription _boxBonusTimer;
    Engine::Subscription _adsLoadingReset;
    std::map<EUpgrade, Engine::ObservableValue<int32_t>*> _profileLinks;
    std::map<EUpgrade, std::string> _analyticsNames;
    bool _boxBonusApplied = false;
    bool _boxBonusDeferred = false; // due while a creature's choice was pending
};

} // namespace Game::Ui
