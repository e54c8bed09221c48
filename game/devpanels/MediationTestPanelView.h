// The mediation test panel as a developer panel of the F9 overlay: the service's state and
// every unit's rows, buttons to load or show a unit now and switches that force failures.
// When the game asks for the mediation debugger, the overlay opens on this panel; closing the
// panel's window closes the debugger.
#pragma once

#include "engine/devui/IDevPanel.h"
#include "game/ads/MediationTestPanel.h"

namespace Engine {
class DevPanelRegistry;
}

namespace Game::DevPanels {

class MediationTestPanelView final : public Engine::IDevPanel {
public:
    static constexpr const char* PanelName = "Mediation test";

    MediationTestPanelView(Ads::LocalMediationSdk& sdk, Ads::AdsDeploymentSettings deployment,
                           Engine::DevPanelRegistry& registry)
        : _panel(sdk, std::move(deployment)), _registry(registry) {}

    std::string Name() const override { return PanelName; }
    void Tick(float unscaledDeltaTime) override;
    void Draw() override;

    Ads::MediationTestPanel& Model() { return _panel; }
    bool ForceFailLoad() const { return _forceFailLoad; }
    bool ForceFailDisplay() const { return _forceFailDisplay; }
    void SetForceFailLoad(bool fail);
    void SetForceFailDisplay(bool fail);

private:
    Ads::MediationTestPanel _panel;
    Engine::DevPanelRegistry& _registry;
    bool _wasShown = false;
    bool _forceFailLoad = false;
    bool _forceFailDisplay = false;
};

} // namespace Game::DevPanels
