// The presentation of the advanced creature for one level: its picture each time the screen
// opens, and continue back to the main menu.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Configs {
struct SkinsConfig;
}

namespace Game::Ui {

class IUiNewSkinScreen;
class IUiNavigator;

class UiNewSkinController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    UiNewSkinController(IUiNewSkinScreen& screen, Profiles::IGameProfileController& gameProfileController,
                        const Configs::SkinsConfig& skinsConfig, IUiNavigator& uiNavigator);

    void Initialize() override;
    void Dispose() override;

private:
    IUiNewSkinScreen& _screen;
    Profiles::IGameProfileController& _gameProfileController;
    const Configs::SkinsConfig& _skinsConfig;
    IUiNavigator& _uiNavigator;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Ui
