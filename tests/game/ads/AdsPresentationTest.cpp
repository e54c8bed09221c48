// Where the advertising stand-in shows itself is settled where it is bound: with a scene for
// its card, the card is built from its template and plays the stand-in's advertisements; with
// the developer panels, the mediation test panel joins them; with neither (headless), nothing.
#include "engine/devui/DevPanelRegistry.h"
#include "engine/di/Scope.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdCardView.h"
#include "game/ads/LocalMediationSdk.h"
#include "game/devpanels/MediationTestPanelView.h"
#include "game/installers/GameComponents.h"
#include "game/installers/ProjectInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Game::Ads {
namespace {

TEST(AdsPresentation, CardAndPanelAreBoundWithTheStandInOnlyWhereTheyCanBeShown) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hatchling_ads_presentation_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Engine::Services services;
    Engine::Time time;
    Engine::Timers timers;
    Engine::UiSystem ui{HATCHLING_DEFAULT_CONTENT_DIR};
    services.Register(time);
    services.Register(timers);
    services.Register(ui);
    Engine::ComponentRegistry registry;
    Installers::RegisterGameComponents(registry);
    Engine::SceneLoader loader(registry, HATCHLING_DEFAULT_CONTENT_DIR);
    Engine::SceneManager scenes(services, loader);

    struct Case {
        const char* name;
        bool card, panel;
    };
    for (const Case& c : {Case{"headless", false, false}, Case{"window without overlay", true, false},
                          Case{"window and overlay", true, true}}) {
        Engine::Scene& cardScene = scenes.CreateScene(c.name);
        Engine::DevPanelRegistry panels;
        Installers::ProjectInstaller installer(services, scenes, dir);
        installer.SetAdsPresentation({c.card ? &cardScene : nullptr, &loader, c.panel ? &panels : nullptr});
        Engine::Scope scope("application");
        installer.InstallBindings(scope);
        // The installer binds the stand-in behind the interface; the test knows which it is.
        auto* sdk = static_cast<LocalMediationSdk*>(scope.TryResolve<IMediationSdk>());
        ASSERT_NE(sdk, nullptr) << c.name;
        auto* card = cardScene.FindComponent<AdCardView>(true);
        EXPECT_EQ(card != nullptr, c.card) << c.name;
        EXPECT_EQ(sdk->CardView(), card) << c.name << ": the stand-in plays its cards on that view";
        EXPECT_EQ(panels.Find(DevPanels::MediationTestPanelView::PanelName) != nullptr, c.panel) << c.name;
        panels.Remove(DevPanels::MediationTestPanelView::PanelName);
        scope.Dispose();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Game::Ads
