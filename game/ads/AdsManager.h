// The game's entry point to advertisements, reached as AdsManager::Current() (one of the game's
// two globals): the interstitial gap, the pause while one shows, rewarded wrapping.
#pragma once

#include "engine/core/ObservableValue.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Time;
}
namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Configs {
struct LevelsConfig;
}
namespace Game::Analytics {
class IAnalyticsSdk;
}

namespace Game::Ads {

class AdsMediatorInit;
class IMediationSdk;

// The gap runs on real time. The pause restores the time scale that was in effect before, not
// 1. A component of the main scene, which lives for the whole run.
class AdsManager : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::LateUpdate;
    AdsManager();
    ~AdsManager() override;

    static AdsManager* Current() { return _current; }

    // True while an advertisement is on screen.
    Engine::ObservableValue<bool> IsShowing{false};
    // Minimum seconds of real time between interstitials (designer value).
    float interDelayTimer = 20.f;
    // The mediator to use; when not set, the first one in the scene.
    AdsMediatorInit* usedAdsMediator = nullptr;

    void Inject(Engine::Scope& scope) override;
    // What Inject resolves, for code that builds the component by hand.
    void SetCollaborators(Profiles::IGameProfileController& gameProfileController,
                          const Configs::LevelsConfig& levelsConfig, IMediationSdk& sdk,
                          Analytics::IAnalyticsSdk* analyticsSdk, Engine::Time& time);

    void TryShowInterstitial(const std::string& placement, int level_number, const std::string& level_name,
                             int level_count, const std::string& level_diff, bool level_random,
                             const std::string& level_type);
    // onReward runs once, when the service reports the reward; never when the player closes
    // the advertisement early or none is ready.
    void TryShowRewardedVideo(std::function<void()> onReward, const std::string& placement, int level_number,
                              const std::string& level_name, int level_count, const std::string& level_diff,
                              bool level_random, const std::string& level_type);
    bool CanShowRewarded() const;
    void ResetTimer();
    bool CanShowInterstitialNow() const { return _canShowInter; }

    template <class V> void Visit(V& v) { v("interDelayTimer", interDelayTimer, {.min = 0}); }

    // What Start and LateUpdate do; public for code that drives the component without a scene.
    void Begin();
    void CheckGap();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct LevelFields {
        int levelNumber = -1;
        std::string levelName;
        int levelCount = -1;
    };
    LevelFields CurrentLevelFields() const;
    void BeginShowing();
    void EndShowing();

    static AdsManager* _current;

    Profiles::IGameProfileController* _gameProfileController = nullptr;
    const Configs::LevelsConfig* _levelsConfig = nullptr;
    IMediationSdk* _sdk = nullptr;
    Analytics::IAnalyticsSdk* _analyticsSdk = nullptr;
    Engine::Time* _time = nullptr;
    Engine::SubscriptionBag _subscriptions;
    double _lastShownDateTime = 0.0;
    bool _canShowInter = false;
    bool _gapRunning = false;
    float _timeScaleBeforeShowing = 1.f;
};

} // namespace Game::Ads
