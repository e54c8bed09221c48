// The analytics service: started once at launch (after asking for tracking permission where the
// platform requires it) and told the revenue of every advertisement impression.
#pragma once

#include "engine/core/Enum.h"

#include <functional>
#include <string>

namespace Game::Analytics {

#define HATCHLING_ETRACKINGAUTHORIZATION(X) X(NotDetermined, 0) X(Restricted, 1) X(Denied, 2) X(Authorized, 3)
HATCHLING_ENUM(ETrackingAuthorization, HATCHLING_ETRACKINGAUTHORIZATION)

// One advertisement impression's revenue, as the mediation service reports it.
struct AdImpressionRevenue {
    std::string adFormat;  // "interstitial" or "rewarded"
    std::string placement; // may be empty
    std::string network;   // the network that filled the impression
    double value = 0.0;    // in currency units
    std::string currency = "USD";
    bool personalised = false;
};

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The listener is called once, on the main thread, with the player's answer.
    virtual void RequestTrackingAuthorization(std::function<void(ETrackingAuthorization)> listener) = 0;
    virtual void TrackAdRevenue(const AdImpressionRevenue& revenue) = 0;
};

} // namespace Game::Analytics
