// Panel rows and actions.
#include "game/ads/MediationTestPanel.h"

#include "engine/core/Format.h"

namespace Game::Ads {

// Turns the local service's state into label and value rows and passes the developer's actions
// back to it. Statuses, counts and revenue are read from the service on each call to Rows, so no
// copy can go stale. The two failure rates are copied at construction, because forcing a failure
// overwrites the live setting and the copy is what restores it. The service is held by reference
// and must outlive the panel.
MediationTestPanel::MediationTestPanel(LocalMediationSdk& sdk, AdsDeploymentSettings deployment)
    : _sdk(sdk), _deployment(std::move(deployment)), _savedFailLoad(sdk.Settings().failLoad),
      _savedFailDisplay(sdk.Settings().failDisplay) {
    // The callback keeps this panel's address, so the panel must not move while subscribed.
    _opened = _sdk.OnMediationDebuggerRequested().Subscribe([this] { _open = true; });
}

const std::string& MediationTestPanel::UnitId(EAdFormat format) const {
    return format == EAdFormat::Interstitial ? _deployment.InterstitialAdUnitId
                                             : _deployment.RewardedAdUnitId;
}

std::vector<MediationTestPanel::Row> MediationTestPanel::Rows() const {
    const LocalAdNetworkSettings& settings = _sdk.Settings();
    std::vector<Row> rows{
        {"Service", _sdk.IsInitialized() ? "initialised" : "not initialised"},
        {"Consent", _sdk.HasUserConsent() ? "given: personalised" : "not given: non-personalised"},
        {"Consent dialog", Engine::ToString(settings.consent)},
        {"Fill rate", Engine::Format("{0}", settings.fill)},
        {"Load delay (s)", Engine::Format("{0}", settings.delay)},
        {"Forced load failures", Engine::Format("{0}", settings.failLoad)},
        {"Forced display failures", Engine::Format("{0}", settings.failDisplay)},
    };
    for (const AdUnitState& unit : _sdk.Units()) {
        const std::string name =
            Engine::Format("{0} {1}", Engine::ToString(unit.format), MaskedAdUnitId(unit.unitId));
        std::string status = Engine::ToString(unit.status);
        // lastError starts out as NoFill, so without this flag a unit that never failed would show
        // an error.
        if (unit.hasError) {
            status += " (last error " + Engine::ToString(unit.lastError) + ")";
        }
        rows.push_back({name, status});
        rows.push_back({name + " loads / fills / impressions",
                        Engine::Format("{0} / {1} / {2}", unit.loads, unit.fills, unit.impressions)});
        rows.push_back({name + " revenue", Engine::Format("{0} USD", unit.revenue)});
    }
    return rows;
}

void MediationTestPanel::LoadNow(EAdFormat format) {
    _sdk.Load(format, UnitId(format));
}

void MediationTestPanel::ShowNow(EAdFormat format, const std::string& placement) {
    _sdk.Show(format, UnitId(format), placement);
}

void MediationTestPanel::SetForceFailLoad(bool fail) {
    // Built while the rate was 0.2, true writes 1 and false writes 0.2 again, replacing a rate set
    // elsewhere in between.
    _sdk.Settings().failLoad = fail ? 1.f : _savedFailLoad;
}

void MediationTestPanel::SetForceFailDisplay(bool fail) {
    _sdk.Settings().failDisplay = fail ? 1.f : _savedFailDisplay;
}

} // namespace Game::Ads
