// The local network's rules. Unit ids and the key never reach the log: units are named by
// format and masked id.
#include "game/ads/LocalMediationSdk.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/time/Timers.h"

#include <algorithm>
#include <cmath>

namespace Game::Ads {

namespace {
constexpr float kInitializeSeconds = 0.1f;
constexpr const char* kNetworkName = "local";
} // namespace

LocalMediationSdk::LocalMediationSdk(LocalAdNetworkSettings settings, Engine::Timers& timers,
                                     const Engine::INetworkReachability& reachability, uint64_t seed)
    : _settings(settings), _timers(timers), _reachability(reachability), _random(seed) {}

// The pending callbacks capture this or the callback sets, so their handles are dropped before the
// members are destroyed.
LocalMediationSdk::~LocalMediationSdk() {
    _cardTimer.Clear();
    _later.clear();
}

AdUnitCallbacks& LocalMediationSdk::Callbacks(EAdFormat format) {
    return format == EAdFormat::Interstitial ? _interstitial : _rewarded;
}

// Runs an action from the timers instead of inside the current call. The returned handle has to be
// kept for the action to stay scheduled, so the deque holds the latest 256 and drops the oldest
// first. Unscaled time keeps the delay independent of the game's time scale.
void LocalMediationSdk::Later(float seconds, std::function<void()> action) {
    // Every delay here is at most a fraction of a second, so a handle this far back has run.
    constexpr size_t kKeptHandles = 256;
    if (_later.size() >= kKeptHandles) {
        _later.pop_front();
    }
    _later.push_back(_timers.After(seconds, std::move(action), Engine::TimeKind::Unscaled));
}

// Repeated calls are ignored while starting and once started. A missing key leaves both flags
// false, so a later call can still succeed after the key is set.
void LocalMediationSdk::Initialize() {
    if (_initialized || _initializing) {
        return;
    }
    if (_sdkKey.empty()) {
        Engine::Log::Error("Mediation: cannot initialise without a service key (deployment setting SdkKey)");
        return;
    }
    _initializing = true;
    Later(kInitializeSeconds, [this] {
        _initializing = false;
        // Set before the signal fires, so a listener may call Load straight from OnInitialized
        // without getting NotInitialized.
        _initialized = true;
        _onInitialized.Fire(_settings.consent);
    });
}

// Creates the record on first use. Code that must not add one, such as IsReady, searches the map
// itself.
LocalMediationSdk::Unit& LocalMediationSdk::UnitFor(EAdFormat format, const std::string& unitId) {
    Unit& unit = _units[{format, unitId}];
    unit.state.format = format;
    unit.state.unitId = unitId;
    return unit;
}

// The state is written before the signal fires: a listener may call Load at once, and Failed is
// not one of the states that Load turns away. The format and id are copied so that the arguments
// do not depend on the record during the callback.
void LocalMediationSdk::FailLoad(Unit& unit, EAdErrorCode code) {
    unit.state.status = EAdUnitStatus::Failed;
    unit.state.lastError = code;
    unit.state.hasError = true;
    const EAdFormat format = unit.state.format;
    const std::string unitId = unit.state.unitId;
    Callbacks(format).LoadFailed.Fire(unitId, code);
}

void LocalMediationSdk::Load(EAdFormat format, const std::string& unitId) {
    // These failures are reported through Later, so the caller does not get LoadFailed inside its
    // own Load call. No record is made for them, so they do not appear in Units().
    if (!_initialized || !IsWellFormedAdUnitId(unitId)) {
        const EAdErrorCode code = !_initialized ? EAdErrorCode::NotInitialized : EAdErrorCode::InvalidAdUnit;
        Later(0.f, [this, format, unitId, code] { Callbacks(format).LoadFailed.Fire(unitId, code); });
        return;
    }
    Unit& unit = UnitFor(format, unitId);
    if (unit.state.status == EAdUnitStatus::Loading || unit.state.status == EAdUnitStatus::Ready ||
        unit.state.status == EAdUnitStatus::Showing) {
        return; // one advertisement per unit at a time
    }
    unit.state.status = EAdUnitStatus::Loading;
    ++unit.state.loads;
    unit.loadTimer = _timers.After(
        _settings.delay, [this, format, unitId] { FinishLoad(format, unitId); }, Engine::TimeKind::Unscaled);
}

// The end of a load started by Load. Reachability is tested here, after the delay, so a connection
// lost while loading fails the load and one regained in time does not.
void LocalMediationSdk::FinishLoad(EAdFormat format, const std::string& unitId) {
    Unit& unit = UnitFor(format, unitId);
    if (unit.state.status != EAdUnitStatus::Loading) {
        return;
    }
    if (!_reachability.HasInternetReachability()) {
        return FailLoad(unit, EAdErrorCode::NoNetwork);
    }
    // Both draws are always made so a seed gives the same sequence whatever the settings.
    const float failDraw = _random.Value();
    const float fillDraw = _random.Value();
    // The failure draw is tested first. With failLoad 0.1 and fill 0.8, draws of 0.05 and 0.3 give
    // NetworkError, 0.5 and 0.9 give NoFill, and 0.5 and 0.3 fill the unit. The fill share thus
    // applies to loads that did not fail, about 0.9 * 0.8 = 0.72 of them all.
    if (failDraw < _settings.failLoad) {
        return FailLoad(unit, EAdErrorCode::NetworkError);
    }
    if (!(fillDraw < _settings.fill)) {
        return FailLoad(unit, EAdErrorCode::NoFill);
    }
    // Ready is set before Loaded fires, so a listener can show the advertisement from its
    // callback.
    unit.state.status = EAdUnitStatus::Ready;
    unit.state.hasError = false;
    ++unit.state.fills;
    Callbacks(format).Loaded.Fire(unitId);
}

bool LocalMediationSdk::IsReady(EAdFormat format, const std::string& unitId) const {
    auto it = _units.find({format, unitId});
    return it != _units.end() && it->second.state.status == EAdUnitStatus::Ready;
}

double LocalMediationSdk::DrawRevenue(EAdFormat format) {
    const bool interstitial = format == EAdFormat::Interstitial;
    const float low = interstitial ? _settings.interstitialEcpmMin : _settings.rewardedEcpmMin;
    const float high = interstitial ? _settings.interstitialEcpmMax : _settings.rewardedEcpmMax;
    // The bounds are put in order first, so a minimum set above the maximum still gives a valid
    // range.
    double ecpm = _random.Range(std::min(low, high), std::max(low, high));
    if (!_hasUserConsent) {
        ecpm *= _settings.nonPersonalisedFactor;
    }
    // Per impression, to a millionth of a currency unit as services report it.
    return std::round(ecpm / 1000.0 * 1e6) / 1e6;
}

// Refusals are tested in order: unit not ready, another card open, then the random display
// failure. The first two leave the unit's state alone and make no draw. All three report through
// Later, after Show has returned.
void LocalMediationSdk::Show(EAdFormat format, const std::string& unitId, const std::string& placement) {
    AdUnitCallbacks& callbacks = Callbacks(format);
    if (!IsReady(format, unitId)) {
        Later(0.f, [&callbacks, unitId] { callbacks.DisplayFailed.Fire(unitId, EAdErrorCode::AdNotReady); });
        return;
    }
    if (_card) {
        Later(0.f,
              [&callbacks, unitId] { callbacks.DisplayFailed.Fire(unitId, EAdErrorCode::AlreadyShowing); });
        return;
    }
    Unit& unit = UnitFor(format, unitId);
    if (_random.Value() < _settings.failDisplay) {
        // The advertisement is used up by the failed attempt, as with a real network.
        unit.state.status = EAdUnitStatus::Idle;
        unit.state.lastError = EAdErrorCode::DisplayFailed;
        unit.state.hasError = true;
        Later(0.f,
              [&callbacks, unitId] { callbacks.DisplayFailed.Fire(unitId, EAdErrorCode::DisplayFailed); });
        return;
    }
    // While the unit is Showing, Load ignores it and IsReady is false. CloseCard ends this state.
    unit.state.status = EAdUnitStatus::Showing;
    ++unit.state.impressions;
    const int seconds =
        format == EAdFormat::Interstitial ? _settings.interstitialSeconds : _settings.rewardedSeconds;
    AdCardInfo info{format, placement, _hasUserConsent, seconds};
    AdCard::Handlers handlers;
    // Only a rewarded card gets this handler, so closing or finishing an interstitial does not
    // raise RewardReceived.
    if (format == EAdFormat::Rewarded) {
        handlers.onRewardEarned = [&callbacks, unitId] { callbacks.RewardReceived.Fire(unitId); };
    }
    handlers.onClosed = [this, format, unitId] { CloseCard(format, unitId); };
    handlers.onClicked = [&callbacks, unitId] { callbacks.Clicked.Fire(unitId); };
    // The card exists before any callback fires, so a listener of Displayed that tries to show
    // another ready unit gets AlreadyShowing instead of replacing this card.
    _card = std::make_unique<AdCard>(info, _cardView, std::move(handlers));
    ScheduleCardTick();

    callbacks.Displayed.Fire(unitId);
    Analytics::AdImpressionRevenue revenue;
    revenue.adFormat = AdTypeName(format);
    revenue.placement = placement;
    revenue.network = kNetworkName;
    revenue.value = DrawRevenue(format);
    revenue.personalised = _hasUserConsent;
    // The total is updated before RevenuePaid fires, so a listener reading Units() sees this
    // impression included.
    unit.state.revenue += revenue.value;
    callbacks.RevenuePaid.Fire(unitId, revenue);
}

// Schedules one tick, and the tick schedules the next while the countdown runs. CloseCard stops
// the chain by clearing the timer.
void LocalMediationSdk::ScheduleCardTick() {
    _cardTimer += _timers.After(
        1.f,
        [this] {
            _cardTimer.Clear();
            if (!_card) {
                return;
            }
            _card->TickSecond();
            // The card is tested again because it may have been closed during the tick.
            if (_card && !_card->CountdownEnded()) {
                ScheduleCardTick();
            }
        },
        Engine::TimeKind::Unscaled);
}

// Called from the card's own handler, which owns the id it passes, hence the copy by value. Moving
// _card out empties it at once, so a new card can be opened from a Hidden listener.
void LocalMediationSdk::CloseCard(EAdFormat format, std::string unitId) {
    _cardTimer.Clear();
    // The card is still running its close call: destroy it on the next pass.
    std::shared_ptr<AdCard> closing(std::move(_card));
    // The empty action exists to hold the last reference until it is released. A shared_ptr is
    // used because std::function needs a copyable callable.
    Later(0.f, [closing] {});
    // Idle comes before Hidden so that a listener can load the next advertisement for this unit
    // immediately.
    UnitFor(format, unitId).state.status = EAdUnitStatus::Idle;
    Callbacks(format).Hidden.Fire(unitId);
}

// Draws nothing itself: whoever listens to the signal opens the panel.
void LocalMediationSdk::ShowMediationDebugger() {
    Engine::Log::Info("Mediation test panel opened");
    _onDebuggerRequested.Fire();
}

// Returns copies, so the caller's list does not follow later changes. The states carry full unit
// ids, which must go through MaskedAdUnitId before being shown or logged.
std::vector<AdUnitState> LocalMediationSdk::Units() const {
    std::vector<AdUnitState> out;
    for (const auto& [key, unit] : _units) {
        out.push_back(unit.state);
    }
    return out;
}

} // namespace Game::Ads
