// Gap, pause and reward wrapping. The pause remembers the scale it replaced: an advertisement
// during a slow-down must give the slow-down back, not jump to normal speed.
#include "game/ads/AdsManager.h"

#include "engine/core/Format.h"
#include "engine/di/Scope.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "game/ads/AdsMediatorInit.h"
#include "game/ads/IMediationSdk.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/configs/LevelsConfig.h"
#include "game/profiles/IGameProfileController.h"

namespace Game::Ads {

// Decides when advertisements may show, freezes game time while one is on screen, and reports
// watched ones to analytics. Begin ties it to the service's callbacks: Displayed leads to
// BeginShowing, Hidden and DisplayFailed to EndShowing. CheckGap raises _canShowInter when the gap
// since ResetTimer has passed, and TryShowInterstitial does nothing until then. The showing itself
// goes through AdsMediatorInit, which stores the callback it is given and runs it later.
// Collaborators must be set before Begin, which returns early without a service or a clock.
AdsManager* AdsManager::_current = nullptr;

AdsManager::AdsManager() {
    _current = this;
}

AdsManager::~AdsManager() {
    // A newer instance may have taken over _current, and its pointer must then stay.
    if (_current == this) {
        _current = nullptr;
    }
}

void AdsManager::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.Resolve<Profiles::IGameProfileController>(),
                     scope.Resolve<Configs::LevelsConfig>(), scope.Resolve<IMediationSdk>(),
                     scope.TryResolve<Analytics::IAnalyticsSdk>(), GetServices().Get<Engine::Time>());
}

void AdsManager::SetCollaborators(Profiles::IGameProfileController& gameProfileController,
                                  const Configs::LevelsConfig& levelsConfig, IMediationSdk& sdk,
                                  Analytics::IAnalyticsSdk* analyticsSdk, Engine::Time& time) {
    _gameProfileController = &gameProfileController;
    _levelsConfig = &levelsConfig;
    _sdk = &sdk;
    _analyticsSdk = analyticsSdk;
    _time = &time;
}

void AdsManager::Start() {
    if (!usedAdsMediator) {
        usedAdsMediator = GetScene().FindComponent<AdsMediatorInit>(true);
    }
    Begin();
}

void AdsManager::Begin() {
    if (!_sdk || !_time) {
        return;
    }
    // Analytics is the one optional collaborator; without it no revenue is forwarded, and the rest
    // works the same.
    if (_analyticsSdk) {
        for (EAdFormat format : {EAdFormat::Interstitial, EAdFormat::Rewarded}) {
            _subscriptions += _sdk->Callbacks(format).RevenuePaid.Subscribe(
                [this](const std::string&, const Analytics::AdImpressionRevenue& revenue) {
                    _analyticsSdk->TrackAdRevenue(revenue);
                });
        }
    }
    // The first gap counts from here, so with the default of 20 no interstitial shows in the first
    // 20 real seconds.
    ResetTimer();
    _gapRunning = true;
    for (EAdFormat format : {EAdFormat::Interstitial, EAdFormat::Rewarded}) {
        AdUnitCallbacks& callbacks = _sdk->Callbacks(format);
        _subscriptions += callbacks.Displayed.Subscribe([this](const std::string&) { BeginShowing(); });
        _subscriptions += callbacks.Hidden.Subscribe([this](const std::string&) { EndShowing(); });
        // A display that fails after it began must not leave the game paused.
        _subscriptions +=
            callbacks.DisplayFailed.Subscribe([this](const std::string&, EAdErrorCode) { EndShowing(); });
    }
}

void AdsManager::OnDestroy() {
    _subscriptions.Clear();
    _gapRunning = false;
}

void AdsManager::LateUpdate() {
    CheckGap();
}

void AdsManager::CheckGap() {
    // The comparison is strict: last shown at 100 with a gap of 20, the flag stays down at 120 and
    // rises just after.
    if (_gapRunning && _current && _time->UnscaledTimeSinceStart() - _lastShownDateTime > interDelayTimer) {
        _canShowInter = true;
    }
}

void AdsManager::ResetTimer() {
    if (_time) {
        _lastShownDateTime = _time->UnscaledTimeSinceStart();
    }
    _canShowInter = false;
}

void AdsManager::BeginShowing() {
    // A second Displayed during the pause would save 0 as the scale to restore, and the game would
    // stay frozen.
    if (IsShowing.Value()) {
        return;
    }
    _timeScaleBeforeShowing = _time->TimeScale();
    _time->SetTimeScale(0.f);
    IsShowing = true;
}

void AdsManager::EndShowing() {
    // DisplayFailed also arrives for displays that never began; without this check an old saved
    // scale would overwrite the current one.
    if (!IsShowing.Value()) {
        return;
    }
    _time->SetTimeScale(_timeScaleBeforeShowing);
    IsShowing = false;
}

AdsManager::LevelFields AdsManager::CurrentLevelFields() const {
    LevelFields fields;
    const int levelNumber = _gameProfileController->GetGameProfile().LevelNumber;
    const int count = int(_levelsConfig->Levels.size());
    fields.levelCount = levelNumber;
    if (count > 0) {
        // Levels repeat after the last one and are counted from 0 here: with 10 levels, level 12
        // gives 1 and "level_1", while levelCount stays 12. An empty list leaves -1 and no name.
        fields.levelNumber = (levelNumber - 1) % count;
        fields.levelName = Engine::Format("level_{0}", fields.levelNumber);
    }
    return fields;
}

bool AdsManager::CanShowRewarded() const {
    return usedAdsMediator && usedAdsMediator->CanShowRewarded();
}

void AdsManager::TryShowInterstitial(const std::string& placement, int, const std::string&, int,
                                     const std::string& level_diff, bool level_random,
                                     const std::string& level_type) {
    if (!_canShowInter || !usedAdsMediator) {
        return;
    }
    usedAdsMediator->ShowInterstitial(
        [this, placement, level_diff, level_random, level_type] {
            // Read when the callback runs, not when the show was requested; the level number, name
            // and count passed by the caller are ignored.
            const LevelFields fields = CurrentLevelFields();
            Analytics::GameplayAnalytics::Instance().InterShowing(
                "video_ads_watch", placement, "watched", fields.levelNumber, fields.levelName,
                fields.levelCount, level_diff, level_random, level_type);
            ResetTimer();
        },
        placement);
}

void AdsManager::TryShowRewardedVideo(std::function<void()> onReward, const std::string& placement, int,
                                      const std::string&, int, const std::string& level_diff,
                                      bool level_random, const std::string& level_type) {
    if (!usedAdsMediator) {
        return;
    }
    auto success = [this, onReward = std::move(onReward), placement, level_diff, level_random, level_type] {
        // The reward comes before the fields are read, so a level change made by onReward appears
        // in the report.
        if (onReward) {
            onReward();
        }
        ResetTimer();
        const LevelFields fields = CurrentLevelFields();
        Analytics::GameplayAnalytics::Instance().AdsShowing(
            "video_ads_watch", placement, "watched", fields.levelNumber, fields.levelName, fields.levelCount,
            level_diff, level_random, level_type);
    };
    // Withdraws the interstitial permission only if a rewarded advertisement is ready; otherwise a
    // waiting interstitial stays allowed.
    if (usedAdsMediator->CanShowRewarded()) {
        _canShowInter = false;
    }
    usedAdsMediator->ShowRewardedAd(std::move(success), placement, "", "");
}

} // namespace Game::Ads
