// The win screen's logic for one level: the reward figure, the rewarded multiplier, and the
// one continue that pays and leads on.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

#include <string>

namespace Engine {
class Timers;
}
namespace Game::Core {
class LevelEvents;
class IGameController;
class ISceneManager;
} // namespace Game::Core
namespace Game::Configs {
struct GameplayConfig;
struct UIConfig;
} // namespace Game::Configs
namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Score {
class IScoreDataStorage;
}
namespace Game::Ads {
class INetStatusManager;
}

namespace Game::Ui {

class IUiWinScreen;
class IUiNavigator;

class UiWinController final : public Engine::IInitializable,
                              public Engine::IDisposable,
                              public Engine::ITickable {
public:
    // The reward figure before the level is won.
    static constexpr int kInitialReward = 150;
    // AdditionalLevelScore + ScoreMultiplier × LevelMoneyReward, the product truncated.
    static int ComputeReward(int additionalLevelScore, float scoreMultiplier, int levelMoneyReward);

    // netStatus may be null (no network check).
    UiWinController(Core::LevelEvents& levelEvents, const Configs::GameplayConfig& gameplayConfig,
                    IUiWinScreen& screen, Profiles::IGameProfileController& gameProfileController,
                    Score::IScoreDataStorage& scoreDataStorage, Core::IGameController& gameController,
                    Ads::INetStatusManager* netStatus, const Configs::UIConfig& uiConfig,
                    IUiNavigator& uiNavigator, Core::ISceneManager& sceneManager, Engine::Timers& timers);

    void Initialize() override;
    void Dispose() override;
    void Tick() override;

    int CurrentReward() const { return _currentReward; }
    bool MultiplierClaimed() const { return _multiplierClaimed; }
    bool Continued() const { return _continued; }

private:
    std::string RewardText() const;
    void ComputeReward();
    void OnScreenOpened();
    void OnAdsButton();
    void RequestAdvertisement();
    void OnReward();
    void Continue();
    void Restore();
    // The continue button, unless the player already continued: a late network change or a
    // closed advertisement must not offer a second pay-out.
    void ShowContinue(float delay);

    Core::LevelEvents& _levelEvents;
    const Configs::GameplayConfig& _gameplayConfig;
    IUiWinScreen& _screen;
    Profiles::IGameProfileController& _gameProfileController;
    Score::IScoreDataStorage& _scoreDataStorage;
    Core::IGameController& _gameController;
    Ads::INetStatusManager* _netStatus;
    const Configs::UIConfig& _uiConfig;
    IUiNavigator& _uiNavigator;
    Core::ISceneManager& _sceneManager;
    Engine::Timers& _timers;
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::Subscription _adDelay;
    int _currentReward = kInitialReward;
    int _lastMultiplier = -1;
    bool _multiplierClaimed = false;
    bool _continued = false;
};

} // namespace Game::Ui
