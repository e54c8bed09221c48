// The mediation test panel in the developer overlay: the game's request opens the overlay on
// it, closing its window closes the debugger, and its switches force failures and restore the
// settings.
#include "game/devpanels/MediationTestPanelView.h"
#include "engine/devui/DevPanelRegistry.h"
#include "engine/net/NetworkReachability.h"
#include "engine/time/Timers.h"

#include <gtest/gtest.h>

namespace Game::DevPanels {
namespace {

struct Online final : Engine::INetworkReachability {
    bool HasInternetReachability() const override { return true; }
};

struct PanelRig {
    Engine::Timers timers;
    Online online;
    Ads::LocalAdNetworkSettings network;
    Ads::LocalMediationSdk sdk{network, timers, online, 3};
    Engine::DevPanelRegistry registry;
    MediationTestPanelView* view = nullptr;
    PanelRig() {
        network.failLoad = 0.2f;
        Ads::AdsDeploymentSettings deployment{"key", "0123456789abcdef", "fedcba9876543210"};
        sdk.Settings().failLoad = 0.2f;
        view = static_cast<MediationTestPanelView*>(
            &registry.Add(std::make_unique<MediationTestPanelView>(sdk, deployment, registry)));
    }
};

TEST(MediationTestPanelView, TheDebuggerRequestOpensTheOverlayOnThePanelAndClosingEndsIt) {
    PanelRig rig;
    rig.registry.Tick(0.016f);
    EXPECT_FALSE(rig.registry.IsOpen()); // nothing asked for it yet
    rig.sdk.ShowMediationDebugger();
    rig.registry.Tick(0.016f);
    EXPECT_TRUE(rig.registry.IsOpen());
    EXPECT_TRUE(rig.registry.IsShown(MediationTestPanelView::PanelName));
    EXPECT_TRUE(rig.view->Model().IsOpen());
    rig.registry.Tick(0.016f);
    EXPECT_TRUE(rig.view->Model().IsOpen());
    rig.registry.SetShown(MediationTestPanelView::PanelName, false); // its window's close box
    rig.registry.Tick(0.016f);
    EXPECT_FALSE(rig.view->Model().IsOpen());
    rig.registry.Tick(0.016f);
    EXPECT_FALSE(rig.registry.IsShown(MediationTestPanelView::PanelName)); // not reopened
}

TEST(MediationTestPanelView, FailureSwitchesForceAndRestoreTheSettings) {
    PanelRig rig;
    rig.view->SetForceFailLoad(true);
    rig.view->SetForceFailDisplay(true);
    EXPECT_FLOAT_EQ(rig.sdk.Settings().failLoad, 1.f);
    EXPECT_FLOAT_EQ(rig.sdk.Settings().failDisplay, 1.f);
    rig.view->SetForceFailLoad(false);
    rig.view->SetForceFailDisplay(false);
    EXPECT_FLOAT_EQ(rig.sdk.Settings().failLoad, 0.2f);
    EXPECT_FLOAT_EQ(rig.sdk.Settings().failDisplay, 0.f);
}

} // namespace
} // namespace Game::DevPanels
