// The new-creature choice for one level: fills in the two pictures of the creature just
// reached, takes the common look for free or asks a rewarded advertisement for the advanced
// one, and follows the advertisement and network state on its button.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Configs {
struct SkinsConfig;
}
namespace Game::Ads {
class INetStatusManager;
}
namespace Game::Hero {
class IHeroFacade;
}

namespace Game::Ui {

class IUiNewSkinSelectScreen;
class IUiNavigator;

class UiNewSkinSelectController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr const char* kPlacement = "select_advance_skin";

    // netStatus and hero may be null.
    UiNewSkinSelectController(IUiNewSkinSelectScreen& screen,
                              Profiles::IGameProfileController& gameProfileController,
                              const Configs::SkinsConfig& skinsConfig, Ads::INetStatusManager* netStatus,
                              Hero::IHeroFacade* hero, IUiNavigator& uiNavigator);

    void Initialize() override;
    void Dispose() override;

    // What the buttons lead to; public for tests.
    void Choose(bool advanced);

private:
    void FillIn();
    void RequestAdvanced();

    IUiNewSkinSelectScreen& _screen;
    Profiles::IGameProfileController& _gameProfileController;
    const Configs::SkinsConfig& _skinsConfig;
    Ads::INetStatusManager* _netStatus;
    Hero::IHeroFacade* _hero;
    IUiNavigator& _uiNavigator;
    Engine::SubscriptionBag _lifetimeDisposables;
    // The advanced look was granted on this opening of the choice: a reward reported twice,
    // or late, must not build the advanced model again.
    bool _advancedGranted = false;
};

} // namespace Game::Ui
