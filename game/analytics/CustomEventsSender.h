// Turns the level events into the level start and finish reports: which level of the list it
// is, how many times the list went round, and how far the hero got on a loss.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Core {
class LevelEvents;
class ILevelControllerProxy;
} // namespace Game::Core
namespace Game::Configs {
struct LevelsConfig;
}

namespace Game::Analytics {

class GameplayAnalytics;

class CustomEventsSender final : public Engine::IInitializable, public Engine::IDisposable {
public:
    CustomEventsSender(Profiles::IGameProfileController& gameProfileController,
                       GameplayAnalytics& gameplayAnalytics, Core::LevelEvents& levelEvents,
                       const Configs::LevelsConfig& levelsConfig,
                       Core::ILevelControllerProxy& levelControllerProxy);

    void Initialize() override;
    void Dispose() override;

    // The "progress" of a finish: 100 on a win, else the controller's progress in percent,
    // rounded half to even and kept within 0..100.
    static int FinishProgress(bool isWin, float levelProgress);

private:
    void OnLevelStarted();
    void OnLevelEnded(bool isWin);

    Profiles::IGameProfileController& _gameProfileController;
    GameplayAnalytics& _gameplayAnalytics;
    Core::LevelEvents& _levelEvents;
    const Configs::LevelsConfig& _levelsConfig;
    Core::ILevelControllerProxy& _levelControllerProxy;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Analytics
