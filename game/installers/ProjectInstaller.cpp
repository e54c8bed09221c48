// Application scope bindings, in their documented order.
#include "game/installers/ProjectInstaller.h"

#include "engine/di/Scope.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/core/Bootstrap.h"
#include "game/core/GameProfileBuilder.h"
#include "game/core/GameProfileController.h"
#include "game/core/LevelControllerProxy.h"
#include "game/core/LevelEvents.h"
#include "game/core/SceneManager.h"
#include "game/save/ApplicationEventsListener.h"
#include "game/save/GameSaver.h"

namespace Game::Installers {

using Engine::Scope;

void ProjectInstaller::InstallBindings(Scope& scope) {
    // Factories run later than this installer lives: capture what they need, never `this`.
    Engine::Services& services = _services;
    Engine::SceneManager& scenes = _scenes;
    scope.SetExecutionOrder<Profiles::GameProfileController>(10);
    scope.SetExecutionOrder<Core::SceneManager>(20);

    scope.BindInterfaces<Core::Bootstrap, Core::Bootstrap>(
        [&services](Scope&) { return std::make_unique<Core::Bootstrap>(services); });
    scope.BindInterfacesAndSelf<Profiles::GameProfileController, Profiles::IGameProfileController>(
        [](Scope& s) {
            return std::make_unique<Profiles::GameProfileController>(
                s.Resolve<Save::IGameSaver>(), s.Resolve<Profiles::IGameProfileBuilder>(),
                s.Resolve<Configs::SkinsConfig>());
        });
    scope.BindInterfaces<Profiles::GameProfileBuilder, Profiles::IGameProfileBuilder>([](Scope& s) {
        return std::make_unique<Profiles::GameProfileBuilder>(s.Resolve<Configs::UpgradesConfig>());
    });
    scope.BindClassFromMethod<Profiles::GameProfile>([](Scope& s) -> Profiles::GameProfile& {
        return s.Resolve<Profiles::IGameProfileController>().GetGameProfile();
    });
    scope.BindInterfaces<Save::GameSaver, Save::IGameSaver>(
        [dir = _dataDirectory](Scope&) { return std::make_unique<Save::GameSaver>(dir); });
    scope.BindInterfaces<Core::SceneManager, Core::ISceneManager>([&scenes](Scope& s) {
        return std::make_unique<Core::SceneManager>(s.Resolve<Configs::LevelsConfig>(),
                                                    s.Resolve<Profiles::IGameProfileController>(),
                                                    s.Resolve<Core::LevelEvents>(), scenes);
    });
    scope.BindClass<Core::LevelEvents>();
    scope.BindInterfaces<Core::LevelControllerProxy, Core::ILevelControllerProxy>();
    scope.BindNewObjectComponent<Save::ApplicationEventsListener, Save::IApplicationEventsListener>(
        "ApplicationEventsListener");
}

} // namespace Game::Installers
