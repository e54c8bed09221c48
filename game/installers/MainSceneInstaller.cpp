// Main scene bindings, in their documented order.
#include "game/installers/MainSceneInstaller.h"

#include "engine/di/Scope.h"
#include "engine/net/HttpEndpoint.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/Services.h"
#include "game/analytics/CustomEventsSender.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/analytics/LocalEventMetricsSdk.h"
#include "game/configs/LevelsConfig.h"
#include "game/core/GameController.h"
#include "game/core/ILevelControllerProxy.h"
#include "game/core/LaunchOptions.h"
#include "game/core/LevelEvents.h"

namespace Game::Installers {

using Engine::Scope;

void MainSceneInstaller::InstallBindings(Scope& scope) {
    scope.BindInterfaces<Core::GameController, Core::IGameController>([](Scope& s) {
        return std::make_unique<Core::GameController>(s.Resolve<Core::ISceneManager>(),
                                                      s.Resolve<Profiles::IGameProfileController>());
    });

    // Event metrics live here rather than in the application scope: this scope is ticked, and
    // the metrics hand the upload thread's results over in their tick.
    Analytics::EventMetricsSettings metrics;
    metrics.dataDir = GetServices().Get<Engine::DataDirectory>().Path();
    if (auto* options = GetServices().Find<Core::LaunchOptions>();
        options && !options->analyticsEndpoint.empty()) {
        std::string error;
        metrics.endpoint = Engine::ParseHttpEndpoint(options->analyticsEndpoint, error);
        if (!metrics.endpoint) {
            throw Engine::Error("--analytics-endpoint: " + error);
        }
    }
    scope.BindInterfaces<Analytics::LocalEventMetricsSdk, Analytics::IEventMetricsSdk>(
        [metrics](Scope&) { return std::make_unique<Analytics::LocalEventMetricsSdk>(metrics); });
    scope.BindInterfaces<Analytics::CustomEventsSender, Engine::IInitializable, Engine::IDisposable>(
        [](Scope& s) {
            return std::make_unique<Analytics::CustomEventsSender>(
                s.Resolve<Profiles::IGameProfileController>(), s.Resolve<Analytics::GameplayAnalytics>(),
                s.Resolve<Core::LevelEvents>(), s.Resolve<Configs::LevelsConfig>(),
                s.Resolve<Core::ILevelControllerProxy>());
        });
    scope.BindFoundInScope<Analytics::GameplayAnalytics>();
}

} // namespace Game::Installers
