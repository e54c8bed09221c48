// Talks to the mediation service: start-up, consent window, loading and reloading with back-off,
// showing, and the analytics report of every step. A component of the main scene.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/AdsSettings.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class Time;
class Timers;
} // namespace Engine
namespace Game::Profiles {
class IGameProfileController;
}

namespace Game::Ads {

class IConsentWindow;
class IMediationSdk;

class AdsMediatorInit : public Engine::Component, public Engine::IInjectable {
public:
    // Only one platform shows the consent window from here; on Linux nothing is done.
    static constexpr bool kPlatformShowsConsentWindow = false;

    ~AdsMediatorInit() override;

    void Inject(Engine::Scope& scope) override;
    // What Inject resolves, for code that builds the component by hand. consentWindow may be null.
    void SetCollaborators(IMediationSdk& sdk, Profiles::IGameProfileController& gameProfileController,
                          const AdsDeploymentSettings& deployment, IConsentWindow* consentWindow,
                          Engine::Timers& timers, Engine::Time& time);
    void SetShowsConsentWindow(bool shows) { _showsConsentWindow = shows; }

    void ShowInterstitial(std::function<void()> onReward, const std::string& placement);
    // The last two parameters are not used.
    void ShowRewardedAd(std::function<void()> onSuccessAction, const std::string& placement,
                        const std::string& replaceParameter1, const std::string& replaceParameter2);
    bool CanShowRewarded() const;

    int32_t InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
    int32_t RewardedRetryAttempt() const { return rewardedRetryAttempt; }
    // Seconds before a reload after `attempt` consecutive failures: 2, 4, ... 64 at most.
    static float RetryDelaySeconds(int32_t attempt);

    template <class V> void Visit(V&) {}

    // What Start does; public for code that drives the component without a scene.
    void Begin();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized(EConsentDialogState state);
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void LoadInterstitial();
    void LoadRewarded();
    // Runs the stored action once: it is cleared before it runs, so a repeated callback (or
    // one of the other format) cannot pay it again.
    void RunSeenAction();
    void RestartGap();

    IMediationSdk* _sdk = nullptr;
    Profiles::IGameProfileController* _gameProfileController = nullptr;
    AdsDeploymentSettings _deployment;
    IConsentWindow* _gdpr = nullptr;
    Engine::Timers* _timers = nullptr;
    Engine::Time* _time = nullptr;
    bool _showsConsentWindow = kPlatformShowsConsentWindow;

    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    std::function<void()> onRewardSeenActions;
    std::string lastTryPlacement;
    std::string _lastInterstitialPlacement;

    Engine::Subscription _initializedSubscription;
    Engine::SubscriptionBag _callbacks;
    Engine::Subscription _interstitialReload;
    Engine::Subscription _rewardedReload;
};

} // namespace Game::Ads
