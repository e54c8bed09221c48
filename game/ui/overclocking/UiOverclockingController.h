// Fills in the overclocking screen each time it opens: the level's number and, on the heads-up
// display, the hero's damage that the walls are broken with (its upgrade and evolution).
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Engine {
template <class... Args> class Signal;
}
namespace Game::Configs {
struct LevelsConfig;
}
namespace Game::Hero {
class IHeroDataStorage;
}
namespace Game::Profiles {
class IGameProfileController;
}

namespace Game::Ui {

class IUiHudView;
class IUiOverclockingScreen;

class UiOverclockingController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // opened is the screen's OnOpened; the HUD and the levels configuration may be null.
    UiOverclockingController(IUiOverclockingScreen& overclockingScreen, Engine::Signal<>& opened,
                             Profiles::IGameProfileController& gameProfile, IUiHudView* hudView,
                             Hero::IHeroDataStorage& heroDataStorage, const Configs::LevelsConfig* levels)
        : _overclockingScreen(overclockingScreen), _opened(opened), _gameProfile(gameProfile),
          _hudView(hudView), _heroDataStorage(heroDataStorage), _levels(levels) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

private:
    void Opened();

    IUiOverclockingScreen& _overclockingScreen;
    Engine::Signal<>& _opened;
    Profiles::IGameProfileController& _gameProfile;
    IUiHudView* _hudView;
    Hero::IHeroDataStorage& _heroDataStorage;
    const Configs::LevelsConfig* _levels;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Ui
