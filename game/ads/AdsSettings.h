// Settings of advertising: the deployment values (service key, unit ids; never in code or logs)
// and the local advertisement network's behaviour. One field list reads the file and --ads.
#pragma once

#include "game/ads/AdsEnums.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Game::Ads {

struct AdsDeploymentSettings {
    std::string SdkKey;
    std::string InterstitialAdUnitId; // 16 hexadecimal digits
    std::string RewardedAdUnitId;     // 16 hexadecimal digits

    template <class V> void Visit(V& v) {
        v("SdkKey", SdkKey, {.required = true, .nonEmpty = true});
        v("InterstitialAdUnitId", InterstitialAdUnitId, {.required = true});
        v("RewardedAdUnitId", RewardedAdUnitId, {.required = true});
    }
};

struct LocalAdNetworkSettings {
    float fill = 0.8f;           // share of loads that get an advertisement
    float delay = 1.5f;          // seconds of real time a load takes
    float failLoad = 0.f;        // share of loads that fail with a network error
    float failDisplay = 0.f;     // share of shows that fail to display
    int interstitialSeconds = 5; // countdown before an interstitial can be closed
    int rewardedSeconds = 15;    // countdown a rewarded card must run to pay
    EConsentDialogState consent = EConsentDialogState::DoesNotApply;
    // Revenue per thousand impressions, drawn uniformly; halved without consent.
    float interstitialEcpmMin = 4.f;
    float interstitialEcpmMax = 12.f;
    float rewardedEcpmMin = 10.f;
    float rewardedEcpmMax = 25.f;
    float nonPersonalisedFactor = 0.5f;

    template <class V> void Visit(V& v) {
        v("fill", fill, {.min = 0, .max = 1});
        v("delay", delay, {.min = 0, .max = 600});
        v("fail-load", failLoad, {.min = 0, .max = 1});
        v("fail-display", failDisplay, {.min = 0, .max = 1});
        v("interstitial-seconds", interstitialSeconds, {.min = 0, .max = 120});
        v("rewarded-seconds", rewardedSeconds, {.min = 1, .max = 120});
        v("consent", consent);
        v("interstitial-ecpm-min", interstitialEcpmMin, {.min = 0});
        v("interstitial-ecpm-max", interstitialEcpmMax, {.min = 0});
        v("rewarded-ecpm-min", rewardedEcpmMin, {.min = 0});
        v("rewarded-ecpm-max", rewardedEcpmMax, {.min = 0});
        v("non-personalised-factor", nonPersonalisedFactor, {.min = 0, .max = 1});
    }
};

struct AdsSettings {
    AdsDeploymentSettings deployment;
    LocalAdNetworkSettings network;

    template <class V> void Visit(V& v) {
        v("deployment", deployment, {.required = true});
        v("network", network);
    }
};

// Reads a settings file. Every problem is returned as "<file>: <pointer>: <message>"; on errors
// `out` is left as it was.
std::vector<std::string> LoadAdsSettings(const std::filesystem::path& file, AdsSettings& out);

// Applies "fill=0.8,delay=1.5,fail-display=0.1" over `settings`. Errors name the setting
// ("--ads: /fill: value 1.5 is above the maximum 1"); on errors `settings` is left as it was.
std::vector<std::string> ApplyAdsOverrides(const std::string& text, LocalAdNetworkSettings& settings);

// A unit id as the service issues them: 16 hexadecimal digits.
bool IsWellFormedAdUnitId(const std::string& unitId);

// A unit id fit for logs and panels: only its last four digits.
std::string MaskedAdUnitId(const std::string& unitId);

} // namespace Game::Ads
