// The mediation test panel of developer builds, as a view model: the service's state and each
// unit's status, counts and revenue (unit ids masked), and buttons to load or show a unit now
// and to force load or display failures. A developer screen draws Rows() and calls the actions.
#pragma once

#include "engine/core/Subscription.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/LocalMediationSdk.h"

#include <string>
#include <vector>

namespace Game::Ads {

class MediationTestPanel {
public:
    struct Row {
        std::string label;
        std::string value;
    };

    MediationTestPanel(LocalMediationSdk& sdk, AdsDeploymentSettings deployment);

    // Opened by the service's ShowMediationDebugger; a view shows it while IsOpen.
    bool IsOpen() const { return _open; }
    void Close() { _open = false; }

    std::vector<Row> Rows() const;
    void LoadNow(EAdFormat format);
    void ShowNow(EAdFormat format, const std::string& placement = "mediation_test");
    // Forces every following load / display to fail (true) or restores the settings (false).
    void SetForceFailLoad(bool fail);
    void SetForceFailDisplay(bool fail);

private:
    const std::string& UnitId(EAdFormat format) const;

    LocalMediationSdk& _sdk;
    AdsDeploymentSettings _deployment;
    Engine::Subscription _opened;
    float _savedFailLoad;
    float _savedFailDisplay;
    bool _open = false;
};

} // namespace Game::Ads
