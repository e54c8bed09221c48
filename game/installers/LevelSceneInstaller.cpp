// Level scope bindings, in their documented order, and the level-loaded announcement.
#include "game/installers/LevelSceneInstaller.h"

#include "engine/core/Error.h"
#include "engine/di/Scope.h"
#include "game/core/IGameProfileController.h"
#include "game/core/LevelEvents.h"
#include "game/save/AutoSaver.h"

namespace Game::Installers {

using Engine::Scope;

void LevelSceneInstaller::InstallBindings(Scope& scope) {
    scope.BindInstance<ELevelType>(_levelType);
    scope.BindInterfaces<Save::AutoSaver, Save::IAutoSaver>([](Scope& s) {
        return std::make_unique<Save::AutoSaver>(s.Resolve<Save::IApplicationEventsListener>(),
                                                 s.Resolve<Profiles::IGameProfileController>(),
                                                 s.Resolve<Save::IGameSaver>());
    });
    scope.BindClassFromMethod<Profiles::GameProfile>([](Scope& s) -> Profiles::GameProfile& {
        return s.Resolve<Profiles::IGameProfileController>().GetGameProfile();
    });
}

void LevelSceneInstaller::OnScopeInitialized(Scope& scope) {
    scope.Resolve<Core::LevelEvents>().OnLevelLoaded.Fire();
}

ELevelType LevelSceneInstaller::LevelTypeForFinish(Generation::EFinishType levelType) {
    using Generation::EFinishType;
    switch (levelType) {
    case EFinishType::None:
    case EFinishType::Simple:
        return ELevelType::Default;
    case EFinishType::BossFight:
        return ELevelType::Boss;
    case EFinishType::Devolution:
        return ELevelType::Devolution;
    case EFinishType::Walls:
        return ELevelType::Walls;
    }
    throw Engine::ArgumentOutOfRange("levelType", "Specified argument was out of the range of valid values.");
}

void LevelSceneInstaller::SetLevelType(Generation::EFinishType levelType) {
    _levelType = LevelTypeForFinish(levelType);
}

} // namespace Game::Installers
