// Application scope bindings, in their documented order.
#include "game/installers/ProjectInstaller.h"

#include "engine/core/Log.h"
#include "engine/devui/DevPanelRegistry.h"
#include "engine/di/Scope.h"
#include "engine/net/NetworkReachability.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Timers.h"
#include "game/ads/AdCardView.h"
#include "game/ads/LocalMediationSdk.h"
#include "game/ads/NetCheckTimings.h"
#include "game/ads/NetStatusManager.h"
#include "game/analytics/AnalyticsPreferences.h"
#include "game/analytics/LocalAnalyticsSdk.h"
#include "game/analytics/LocalSocialSdk.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/TimingsConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/core/Bootstrap.h"
#include "game/core/LevelControllerProxy.h"
#include "game/core/LevelEvents.h"
#include "game/core/SceneManager.h"
#include "game/devpanels/MediationTestPanelView.h"
#include "game/profiles/GameProfileBuilder.h"
#include "game/profiles/GameProfileController.h"
#include "game/save/ApplicationEventsListener.h"
#include "game/save/GameSaver.h"

namespace Game::Installers {

using Engine::Scope;

namespace {
// Also serves as the prefix of the error logged when the card has no usable view, so the message
// leads straight to the template.
constexpr const char* kAdCardTemplate = "ui/ads/AdCard.json";

// The card and the test panel go where the stand-in is made, so nothing else has to reach past
// the mediation interface to find the concrete network.
void PresentLocalMediation(Ads::LocalMediationSdk& sdk, const AdsPresentation& presentation,
                           const Ads::AdsDeploymentSettings& deployment) {
    // Needs both the scene to put the card in and the loader to build it. If either is null the
    // card is skipped without a log entry, and the test panel below is still considered.
    if (presentation.cardScene && presentation.loader) {
        std::vector<std::string> errors;
        // Problems are collected in errors and logged whether or not an object came back, so a
        // card that was built with complaints still leaves a trace.
        Engine::GameObject* card =
            presentation.loader->Instantiate(*presentation.cardScene, kAdCardTemplate, nullptr, errors);
        for (const auto& e : errors) {
            Engine::Log::Error("{0}", e);
        }
        // Folds two failures into one branch: no card object at all, and a card that lacks the
        // AdCardView component. Either way SetCardView is not called.
        if (auto* view = card ? card->GetComponent<Ads::AdCardView>() : nullptr) {
            sdk.SetCardView(view);
        } else {
            Engine::Log::Error("{0}: no advertisement card view; advertisements close by themselves",
                               kAdCardTemplate);
        }
    }
    // The registry takes ownership of the panel, and the panel in turn is given the registry and
    // the sdk. Each call of this function adds another panel, so it belongs in the factory that
    // creates the sdk and nowhere else.
    if (presentation.panels) {
        presentation.panels->Add(
            std::make_unique<DevPanels::MediationTestPanelView>(sdk, deployment, *presentation.panels));
    }
}
} // namespace

void ProjectInstaller::InstallBindings(Scope& scope) {
    // Factories run later than this installer lives: capture what they need, never `this`.
    Engine::Services& services = _services;
    // The factories capture these local references by reference. That reaches the object referred
    // to, not the local or a member of the installer, so it stays valid after this method returns,
    // provided the services and the engine's scene manager outlive the scope.
    Engine::SceneManager& scenes = _scenes;
    // Ranks the profile controller, 10, against the scene manager, 20, which is constructed with
    // that controller. Keep the two numbers in this relation when adding further entries.
    scope.SetExecutionOrder<Profiles::GameProfileController>(10);
    scope.SetExecutionOrder<Core::SceneManager>(20);

    scope.BindInterfaces<Core::Bootstrap, Core::Bootstrap>(
        [&services](Scope&) { return std::make_unique<Core::Bootstrap>(services); });
    // Resolves the saver and the profile builder although both are bound further down; this works
    // because the factory runs only after the bindings are in place.
    scope.BindInterfacesAndSelf<Profiles::GameProfileController, Profiles::IGameProfileController>(
        [](Scope& s) {
            return std::make_unique<Profiles::GameProfileController>(
                s.Resolve<Save::IGameSaver>(), s.Resolve<Profiles::IGameProfileBuilder>(),
                s.Resolve<Configs::SkinsConfig>());
        });
    scope.BindInterfaces<Profiles::GameProfileBuilder, Profiles::IGameProfileBuilder>([](Scope& s) {
        return std::make_unique<Profiles::GameProfileBuilder>(s.Resolve<Configs::UpgradesConfig>());
    });
    // Hands out the controller's own profile object. The reference return type has to be written
    // out, because a lambda without it would deduce a plain value and return a copy, and changes
    // to that copy would not reach the controller.
    scope.BindClassFromMethod<Profiles::GameProfile>([](Scope& s) -> Profiles::GameProfile& {
        return s.Resolve<Profiles::IGameProfileController>().GetGameProfile();
    });
    // The path is copied into the capture under a new name. Naming the member directly inside the
    // lambda would capture the installer itself, which may be gone by then.
    scope.BindInterfaces<Save::GameSaver, Save::IGameSaver>(
        [dir = _dataDirectory](Scope&) { return std::make_unique<Save::GameSaver>(dir); });
    scope.BindInterfaces<Core::SceneManager, Core::ISceneManager>([&scenes](Scope& s) {
        return std::make_unique<Core::SceneManager>(s.Resolve<Configs::LevelsConfig>(),
                                                    s.Resolve<Profiles::IGameProfileController>(),
                                                    s.Resolve<Core::LevelEvents>(), scenes);
    });
    // Bound here because both scopes use it: the scene manager below the profile controller takes
    // it, and so do the navigator, the cheats and the events sender of the main scene.
    scope.BindClass<Core::LevelEvents>();
    scope.BindInterfaces<Core::LevelControllerProxy, Core::ILevelControllerProxy>();
    scope.BindNewObjectComponent<Save::ApplicationEventsListener, Save::IApplicationEventsListener>(
        "ApplicationEventsListener");
    InstallServiceStandIns(scope);
}

// The advertising, analytics and social services run against local stand-ins; their settings
// come from content/ads/ads-settings.json and --ads.
void ProjectInstaller::InstallServiceStandIns(Scope& scope) {
    Engine::Services& services = _services;
    // A local copy, so the analytics and social factories can capture the path by value without
    // touching the installer.
    const std::filesystem::path dataDir = _dataDirectory;
    scope.BindInterfaces<Engine::SystemNetworkReachability, Engine::INetworkReachability>();
    scope.BindInstance<Ads::AdsDeploymentSettings>(_ads.deployment);
    // Network settings, seed, presentation and deployment are copied into the factory; the
    // services alone are held by reference.
    scope.BindInterfaces<Ads::LocalMediationSdk, Ads::IMediationSdk>(
        [&services, network = _ads.network, seed = _seed, presentation = _adsPresentation,
         deployment = _ads.deployment](Scope& s) {
            auto sdk = std::make_unique<Ads::LocalMediationSdk>(
                network, services.Get<Engine::Timers>(), s.Resolve<Engine::INetworkReachability>(), seed);
            // Runs before the sdk is returned, so a card view that could be loaded is already
            // attached when the first user resolves IMediationSdk. The reference passed on stays
            // valid, because returning the unique_ptr moves the pointer and not the object.
            PresentLocalMediation(*sdk, presentation, deployment);
            return sdk;
        });
    scope.BindInterfaces<Analytics::LocalAnalyticsSdk, Analytics::IAnalyticsSdk>(
        [dataDir](Scope&) { return std::make_unique<Analytics::LocalAnalyticsSdk>(dataDir); });
    scope.BindInterfaces<Analytics::LocalSocialSdk, Analytics::ISocialSdk>([dataDir, &services](Scope&) {
        return std::make_unique<Analytics::LocalSocialSdk>(dataDir, services.Get<Engine::Timers>());
    });
    scope.BindInterfaces<Analytics::AnalyticsPreferences, Analytics::IAnalyticsPreferences>(
        [&services](Scope&) {
            return std::make_unique<Analytics::AnalyticsPreferences>(services.Get<Engine::Preferences>());
        });
    // Narrows the timings config down to the one value the network check needs. A
    // CheckNetConnectionDelay of 5 becomes NetCheckTimings{5}, and NetStatusManager never has to
    // see TimingsConfig.
    scope.BindClass<Ads::NetCheckTimings>([](Scope& s) {
        return std::make_unique<Ads::NetCheckTimings>(
            Ads::NetCheckTimings{s.Resolve<Configs::TimingsConfig>().CheckNetConnectionDelay});
    });
    scope.BindInterfaces<Ads::NetStatusManager, Ads::INetStatusManager>([&services](Scope& s) {
        return std::make_unique<Ads::NetStatusManager>(s.Resolve<Ads::NetCheckTimings>(),
                                                       s.Resolve<Engine::INetworkReachability>(),
                                                       services.Get<Engine::Timers>());
    });
}

} // namespace Game::Installers
