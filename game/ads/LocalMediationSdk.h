// The local advertisement network standing in for a mediation service: delayed loads with a
// fill rate, failures on purpose, a full-screen card, plausible revenue, consent obeyed.
#pragma once

#include "engine/core/Random.h"
#include "game/ads/AdCard.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/IMediationSdk.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Timers;
class INetworkReachability;
} // namespace Engine

namespace Game::Ads {

#define HATCHLING_EADUNITSTATUS(X) X(Idle, 0) X(Loading, 1) X(Ready, 2) X(Showing, 3) X(Failed, 4)
HATCHLING_ENUM(EAdUnitStatus, HATCHLING_EADUNITSTATUS)

// What the mediation test panel shows of one unit.
struct AdUnitState {
    EAdFormat format = EAdFormat::Interstitial;
    std::string unitId;
    EAdUnitStatus status = EAdUnitStatus::Idle;
    EAdErrorCode lastError = EAdErrorCode::NoFill;
    bool hasError = false;
    int loads = 0;
    int fills = 0;
    int impressions = 0;
    double revenue = 0.0;
};

// Callbacks never run inside the call that caused them, except Displayed and revenue (which real
// services also report while Show runs), so callers may call back in freely. Without the
// player's consent only non-personalised cards are served, at the lower revenue.
class LocalMediationSdk final : public IMediationSdk {
public:
    LocalMediationSdk(LocalAdNetworkSettings settings, Engine::Timers& timers,
                      const Engine::INetworkReachability& reachability, uint64_t seed);
    ~LocalMediationSdk() override;

    Engine::Signal<EConsentDialogState>& OnInitialized() override { return _onInitialized; }
    void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
    void SetHasUserConsent(bool hasConsent) override { _hasUserConsent = hasConsent; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }

    AdUnitCallbacks& Callbacks(EAdFormat format) override;
    void Load(EAdFormat format, const std::string& unitId) override;
    bool IsReady(EAdFormat format, const std::string& unitId) const override;
    void Show(EAdFormat format, const std::string& unitId, const std::string& placement) override;
    void ShowMediationDebugger() override;

    // The screen that draws cards; with none, a card closes itself when its countdown ends.
    void SetCardView(IAdCardView* view) { _cardView = view; }
    IAdCardView* CardView() const { return _cardView; }
    // The card on screen, or nothing.
    AdCard* CurrentCard() const { return _card.get(); }
    bool HasUserConsent() const { return _hasUserConsent; }

    // Developer controls (the mediation test panel changes them at run time).
    LocalAdNetworkSettings& Settings() { return _settings; }
    std::vector<AdUnitState> Units() const;
    Engine::Signal<>& OnMediationDebuggerRequested() { return _onDebuggerRequested; }

private:
    struct Unit {
        AdUnitState state;
        Engine::Subscription loadTimer;
    };
    Unit& UnitFor(EAdFormat format, const std::string& unitId);
    // Runs the action on the next timer pass of real time.
    void Later(float seconds, std::function<void()> action);
    void FinishLoad(EAdFormat format, const std::string& unitId);
    void FailLoad(Unit& unit, EAdErrorCode code);
    void ScheduleCardTick();
    void CloseCard(EAdFormat format, std::string unitId);
    double DrawRevenue(EAdFormat format);

    LocalAdNetworkSettings _settings;
    Engine::Timers& _timers;
    const Engine::INetworkReachability& _reachability;
    Engine::Random _random;
    Engine::Signal<EConsentDialogState> _onInitialized;
    Engine::Signal<> _onDebuggerRequested;
    AdUnitCallbacks _interstitial;
    AdUnitCallbacks _rewarded;
    std::map<std::pair<EAdFormat, std::string>, Unit> _units;
    std::string _sdkKey;
    bool _hasUserConsent = false;
    bool _initialized = false;
    bool _initializing = false;
    IAdCardView* _cardView = nullptr;
    std::unique_ptr<AdCard> _card;
    Engine::SubscriptionBag _cardTimer;
    // Handles of short delayed callbacks. Bounded: the oldest, long since run, are let go.
    std::deque<Engine::Subscription> _later;
};

} // namespace Game::Ads
