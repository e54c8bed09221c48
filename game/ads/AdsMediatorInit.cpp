// Mediation steps and their reports. Log lines name units by format only: ids and the key are
// deployment secrets.
#include "game/ads/AdsMediatorInit.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"
#include "game/ads/IConsentWindow.h"
#include "game/ads/IMediationSdk.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/profiles/IGameProfileController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game::Ads {

namespace {
// Starts the mediation service, keeps an interstitial and a rewarded advertisement loading, and
// shows them on request. Begin subscribes and initialises; OnSdkInitialized then handles consent,
// hooks up the callbacks and makes the first loads. From there each format loops: a failed load
// retries on a timer, and a dismissed or undisplayable advertisement loads the next. Both show
// methods put their callback into the shared onRewardSeenActions slot, which RunSeenAction empties
// when an interstitial hides or a rewarded one pays. Show attempts and failed loads are reported
// by placement.
Analytics::GameplayAnalytics& Analytics() {
    return Analytics::GameplayAnalytics::Instance();
}

// Advertisement reports from here carry no level details.
void ReportInterstitial(const char* state, const std::string& placement, const char* result) {
    Analytics().InterShowing(state, placement, result, -1, "", -1, "", false, "");
}
void ReportRewarded(const char* state, const std::string& placement, const char* result) {
    Analytics().AdsShowing(state, placement, result, -1, "", -1, "", false, "");
}
} // namespace

AdsMediatorInit::~AdsMediatorInit() {
    // Repeats what OnDestroy releases, for a component destroyed without that call; these
    // callbacks capture this.
    _initializedSubscription.Release();
    _callbacks.Clear();
}

void AdsMediatorInit::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.Resolve<IMediationSdk>(), scope.Resolve<Profiles::IGameProfileController>(),
                     scope.Resolve<AdsDeploymentSettings>(), scope.TryResolve<IConsentWindow>(),
                     GetServices().Get<Engine::Timers>(), GetServices().Get<Engine::Time>());
}

void AdsMediatorInit::SetCollaborators(IMediationSdk& sdk,
                                       Profiles::IGameProfileController& gameProfileController,
                                       const AdsDeploymentSettings& deployment, IConsentWindow* consentWindow,
                                       Engine::Timers& timers, Engine::Time& time) {
    _sdk = &sdk;
    _gameProfileController = &gameProfileController;
    // The settings are copied, while the other collaborators are kept as pointers and must outlive
    // this component.
    _deployment = deployment;
    _gdpr = consentWindow;
    _timers = &timers;
    _time = &time;
}

float AdsMediatorInit::RetryDelaySeconds(int32_t attempt) {
    // The wait doubles with each failure: attempt 1 gives 2 seconds, 3 gives 8, and 6 or more stay
    // at 64. The lower clamp makes a negative attempt count as 0, which is 1 second.
    return std::pow(2.f, float(std::clamp(attempt, 0, 6)));
}

void AdsMediatorInit::Start() {
    Begin();
}

void AdsMediatorInit::Begin() {
    if (!_sdk) {
        return;
    }
    // Subscribed before Initialize, so a service that reports back inside that call is still
    // heard.
    _initializedSubscription =
        _sdk->OnInitialized().Subscribe([this](EConsentDialogState state) { OnSdkInitialized(state); });
    _sdk->SetSdkKey(_deployment.SdkKey);
    // The service must know before its first load whether it may personalise.
    _sdk->SetHasUserConsent(_gameProfileController->GetGameProfile().HasUserConsent);
    _sdk->Initialize();
}

void AdsMediatorInit::OnDestroy() {
    _initializedSubscription.Release();
    _callbacks.Clear();
    // Waiting retries capture this too, so they are dropped along with the callbacks.
    _interstitialReload.Release();
    _rewardedReload.Release();
}

void AdsMediatorInit::OnSdkInitialized(EConsentDialogState state) {
    const bool hasConsent = _gameProfileController->GetGameProfile().HasUserConsent;
    Engine::Log::Info("Consent dialog state: {0}", Engine::ToString(state));
    Engine::Log::Info("GameProfile.HasUserConsent: {0}", hasConsent);
    // With the window switched off or absent, this step is skipped and loading goes ahead.
    if (_showsConsentWindow && _gdpr) {
        if (state == EConsentDialogState::Applies && !hasConsent) {
            // Taken before the freeze, so the window receives the real scale; read after
            // SetTimeScale it would be 0.
            const float before = _time->TimeScale();
            _gdpr->Open(before);
            _time->SetTimeScale(0.f);
        } else {
            _gdpr->Close();
        }
    }
    Engine::Log::Info("Mediation service initialised");
    // Each format subscribes before it loads, so a result raised inside Load is not missed.
    // Loading does not wait for an answer in the consent window.
    SubscribeInterstitial();
    LoadInterstitial();
    SubscribeRewarded();
    LoadRewarded();
}

void AdsMediatorInit::LoadInterstitial() {
    _sdk->Load(EAdFormat::Interstitial, _deployment.InterstitialAdUnitId);
}

void AdsMediatorInit::LoadRewarded() {
    _sdk->Load(EAdFormat::Rewarded, _deployment.RewardedAdUnitId);
}

void AdsMediatorInit::RunSeenAction() {
    // The slot is emptied before the action runs. A repeated event then finds nothing to run, and
    // an action that requests another show can fill the slot without having it wiped afterwards.
    if (auto action = std::exchange(onRewardSeenActions, nullptr)) {
        action();
    }
}

void AdsMediatorInit::RestartGap() {
    // Without a live manager there is no gap to restart.
    if (AdsManager* ads = AdsManager::Current()) {
        ads->ResetTimer();
    }
}

void AdsMediatorInit::SubscribeInterstitial() {
    AdUnitCallbacks& c = _sdk->Callbacks(EAdFormat::Interstitial);
    _callbacks += c.Loaded.Subscribe([this](const std::string&) {
        Engine::Log::Info("Interstitial loaded");
        // After a success the next failure starts again from the 2 second wait.
        interstitialRetryAttempt = 0;
    });
    _callbacks += c.LoadFailed.Subscribe([this](const std::string&, EAdErrorCode code) {
        Engine::Log::Info("Interstitial failed to load with error code: {0}", Engine::ToString(code));
        ++interstitialRetryAttempt;
        // A load has no placement of its own, so the report carries the one from the latest
        // ShowInterstitial call.
        ReportInterstitial("video_ads_started", _lastInterstitialPlacement, "failed_load");
        // Runs on real time, because the consent window or a showing advertisement can hold the
        // time scale at 0, where a scaled timer would not advance.
        _interstitialReload = _timers->After(
            RetryDelaySeconds(interstitialRetryAttempt), [this] { LoadInterstitial(); },
            Engine::TimeKind::Unscaled);
    });
    _callbacks += c.DisplayFailed.Subscribe([this](const std::string&, EAdErrorCode code) {
        Engine::Log::Info("Interstitial failed to display with error code: {0}", Engine::ToString(code));
        // The advertisements manager gives the time scale back if the display had paused it.
        LoadInterstitial();
    });
    _callbacks += c.Hidden.Subscribe([this](const std::string&) {
        Engine::Log::Info("Interstitial dismissed");
        // For an interstitial, dismissal counts as having been seen, so its action runs here.
        RunSeenAction();
        // Counting restarts at dismissal, so time spent watching is not part of the gap.
        RestartGap();
        LoadInterstitial();
    });
    _callbacks += c.RevenuePaid.Subscribe([](const std::string&, const Analytics::AdImpressionRevenue&) {
        Engine::Log::Info("Interstitial revenue paid");
    });
}

void AdsMediatorInit::SubscribeRewarded() {
    AdUnitCallbacks& c = _sdk->Callbacks(EAdFormat::Rewarded);
    _callbacks += c.Loaded.Subscribe([this](const std::string&) {
        Engine::Log::Info("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    });
    _callbacks += c.LoadFailed.Subscribe([this](const std::string&, EAdErrorCode code) {
        Engine::Log::Info("Rewarded ad failed to load with error code: {0}", Engine::ToString(code));
        // Raised before the delay is computed, so the first failure waits 2 seconds rather than 1.
        ++rewardedRetryAttempt;
        ReportRewarded("video_ads_started", lastTryPlacement, "failed_load");
        _rewardedReload = _timers->After(
            RetryDelaySeconds(rewardedRetryAttempt), [this] { LoadRewarded(); }, Engine::TimeKind::Unscaled);
    });
    _callbacks += c.DisplayFailed.Subscribe([this](const std::string&, EAdErrorCode code) {
        Engine::Log::Info("Rewarded ad failed to display with error code: {0}", Engine::ToString(code));
        ReportRewarded("video_ads_started", lastTryPlacement, "failed_display");
        LoadRewarded();
    });
    _callbacks +=
        c.Displayed.Subscribe([](const std::string&) { Engine::Log::Info("Rewarded ad displayed"); });
    _callbacks += c.Clicked.Subscribe([](const std::string&) { Engine::Log::Info("Rewarded ad clicked"); });
    // Unlike an interstitial, dismissal runs no action here: only RewardReceived pays. The next
    // load starts either way.
    _callbacks += c.Hidden.Subscribe([this](const std::string&) {
        Engine::Log::Info("Rewarded ad dismissed");
        LoadRewarded();
    });
    _callbacks += c.RewardReceived.Subscribe([this](const std::string&) {
        Engine::Log::Info("Rewarded ad received reward");
        RunSeenAction();
        RestartGap();
    });
    _callbacks += c.RevenuePaid.Subscribe([](const std::string&, const Analytics::AdImpressionRevenue&) {
        Engine::Log::Info("Rewarded ad revenue paid");
    });
}

void AdsMediatorInit::ShowInterstitial(std::function<void()> onReward, const std::string& placement) {
    // Action and placement are stored before Show, so events raised inside that call already find
    // them. A new request replaces an action still waiting.
    onRewardSeenActions = std::move(onReward);
    _lastInterstitialPlacement = placement;
    if (_sdk && _sdk->IsReady(EAdFormat::Interstitial, _deployment.InterstitialAdUnitId)) {
        ReportInterstitial("video_ads_available", placement, "success");
        ReportInterstitial("video_ads_started", placement, "success");
        _sdk->Show(EAdFormat::Interstitial, _deployment.InterstitialAdUnitId, placement);
    } else {
        ReportInterstitial("video_ads_available", placement, "failed");
    }
}

void AdsMediatorInit::ShowRewardedAd(std::function<void()> onSuccessAction, const std::string& placement,
                                     const std::string&, const std::string&) {
    onRewardSeenActions = std::move(onSuccessAction);
    lastTryPlacement = placement;
    // Also covers a null _sdk, which makes the Show call below valid.
    if (CanShowRewarded()) {
        ReportRewarded("video_ads_available", placement, "success");
        ReportRewarded("video_ads_started", placement, "success");
        _sdk->Show(EAdFormat::Rewarded, _deployment.RewardedAdUnitId, placement);
    } else {
        // Analytics gets "not_available" here, where an interstitial that is not ready reports
        // "failed".
        ReportRewarded("video_ads_available", placement, "not_available");
    }
}

bool AdsMediatorInit::CanShowRewarded() const {
    // Answers false until a service is set, so AdsManager may ask before Begin has run.
    return _sdk && _sdk->IsReady(EAdFormat::Rewarded, _deployment.RewardedAdUnitId);
}

} // namespace Game::Ads
