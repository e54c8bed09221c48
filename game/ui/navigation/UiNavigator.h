// Keeps exactly one screen kind current: opens the menu when a level loads, the win or fail
// screen a configured delay after the level ends, and the battle and overclocking screens.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/navigation/IUiScreen.h"

#include <vector>

namespace Engine {
class Timers;
}
namespace Game::Core {
class LevelEvents;
}
namespace Game::Configs {
struct TimingsConfig;
}

namespace Game::Ui {

class UiNavigator final : public IUiNavigator, public Engine::IInitializable, public Engine::IDisposable {
public:
    UiNavigator(std::vector<IUiScreen*> screens, Core::LevelEvents& levelEvents,
                const Configs::TimingsConfig& timingsConfig, Engine::Timers& timers);

    Engine::ObservableValue<EScreen>& Screen() override { return _screen; }
    void Open(EScreen screen) override;
    bool HasScreen(EScreen screen) const override;

    void Initialize() override;
    void Dispose() override;

private:
    void OpenAfter(EScreen screen, float seconds);

    std::vector<IUiScreen*> _screens;
    Core::LevelEvents& _levelEvents;
    const Configs::TimingsConfig& _timingsConfig;
    Engine::Timers& _timers;
    Engine::SubscriptionBag _lifetimeDisposables;
    // The win and fail delays of the current level. A new level drops them: a delay that
    // outlived its level would open a result screen over the next level's menu.
    Engine::SubscriptionBag _pendingOpens;
    Engine::ObservableValue<EScreen> _screen{EScreen::None};
};

} // namespace Game::Ui
