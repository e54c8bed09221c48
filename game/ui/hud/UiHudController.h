// Feeds the heads-up display for one level: coins, level number, the elements of the current
// screen, the level-progress steps on the menu, rage, the network state and the skip button.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Profiles {
class GameProfile;
}
namespace Game::Configs {
struct UIConfig;
struct LevelsConfig;
} // namespace Game::Configs
namespace Game::Core {
class LevelEvents;
}
namespace Game::Hero {
class IHeroDataStorage;
}
namespace Game::Ads {
class INetStatusManager;
}

namespace Game::Ui {

class IUiHudView;
class IUiNavigator;

class UiHudController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // heroDataStorage and netStatus may be null (a level without a hero; no network check).
    UiHudController(IUiHudView& view, IUiNavigator& uiNavigator, Profiles::GameProfile& gameProfile,
                    const Configs::UIConfig& uiConfig, Core::LevelEvents& levelEvents,
                    Hero::IHeroDataStorage* heroDataStorage, const Configs::LevelsConfig& levelsConfig,
                    Ads::INetStatusManager* netStatus);

    void Initialize() override;
    void Dispose() override;

private:
    void OnScreenChanged(EScreen screen);
    void RefreshLevelProgress();
    void Skip();

    IUiHudView& _view;
    IUiNavigator& _uiNavigator;
    Profiles::GameProfile& _gameProfile;
    const Configs::UIConfig& _uiConfig;
    Core::LevelEvents& _levelEvents;
    Hero::IHeroDataStorage* _heroDataStorage;
    const Configs::LevelsConfig& _levelsConfig;
    Ads::INetStatusManager* _netStatus;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Ui
