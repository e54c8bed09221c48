// The advertising-mediation service: a key, initialisation with the consent-dialog state, and
// per format load / is-ready / show with their callbacks. Callbacks arrive on the main thread.
#pragma once

#include "engine/core/Signal.h"
#include "game/ads/AdsEnums.h"
#include "game/analytics/IAnalyticsSdk.h"

#include <string>

namespace Game::Ads {

// The callbacks of one format; each carries the unit id it concerns.
struct AdUnitCallbacks {
    Engine::Signal<const std::string&> Loaded;
    Engine::Signal<const std::string&, EAdErrorCode> LoadFailed;
    Engine::Signal<const std::string&, EAdErrorCode> DisplayFailed;
    Engine::Signal<const std::string&> Displayed;
    Engine::Signal<const std::string&> Hidden;
    Engine::Signal<const std::string&> Clicked;        // rewarded only
    Engine::Signal<const std::string&> RewardReceived; // rewarded only
    Engine::Signal<const std::string&, const Analytics::AdImpressionRevenue&> RevenuePaid;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual Engine::Signal<EConsentDialogState>& OnInitialized() = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Without the player's consent only non-personalised advertisements are served.
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual AdUnitCallbacks& Callbacks(EAdFormat format) = 0;
    virtual void Load(EAdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(EAdFormat format, const std::string& unitId) const = 0;
    virtual void Show(EAdFormat format, const std::string& unitId, const std::string& placement) = 0;

    // Opens the mediation test panel (developer builds).
    virtual void ShowMediationDebugger() = 0;
};

} // namespace Game::Ads
