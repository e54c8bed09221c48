// Main scene bindings, in their documented order.
#include "game/installers/MainSceneInstaller.h"

#include "engine/di/Scope.h"
#include "game/core/GameController.h"

namespace Game::Installers {

using Engine::Scope;

void MainSceneInstaller::InstallBindings(Scope& scope) {
    scope.BindInterfaces<Core::GameController, Core::IGameController>([](Scope& s) {
        return std::make_unique<Core::GameController>(s.Resolve<Core::ISceneManager>(),
                                                      s.Resolve<Profiles::IGameProfileController>());
    });
}

} // namespace Game::Installers
