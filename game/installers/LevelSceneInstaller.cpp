// Level scope bindings, in their documented order, and the level-loaded announcement.
#include "game/installers/LevelSceneInstaller.h"

#include "engine/core/Error.h"
#include "engine/di/Scope.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/camera/VirtualCameraController.h"
#include "game/configs/FinishesConfig.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/HeroConfig.h"
#include "game/configs/PrefabsConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/core/IGameProfileController.h"
#include "game/core/LevelEvents.h"
#include "game/effects/EffectsInstaller.h"
#include "game/gameplay/SkinController.h"
#include "game/hero/HeroDataStorage.h"
#include "game/hero/HeroFacade.h"
#include "game/save/AutoSaver.h"
#include "game/score/ScoreDataStorage.h"
#include "game/traps/ITrapDataStorage.h"

namespace Game::Installers {

using Engine::Scope;

void LevelSceneInstaller::InstallBindings(Scope& scope) {
    // Effect pools come right after the interface controllers; a scope without the effect
    // templates (tests, tools) has no pools and its track objects play no effects.
    if (scope.TryResolve<Configs::PrefabsConfig>()) {
        Effects::InstallEffects(scope, GetScene());
    }
    scope.BindInstance<ELevelType>(_levelType);
    scope.BindInterfaces<Save::AutoSaver, Save::IAutoSaver>([](Scope& s) {
        return std::make_unique<Save::AutoSaver>(s.Resolve<Save::IApplicationEventsListener>(),
                                                 s.Resolve<Profiles::IGameProfileController>(),
                                                 s.Resolve<Save::IGameSaver>());
    });
    scope.BindClassFromMethod<Profiles::GameProfile>([](Scope& s) -> Profiles::GameProfile& {
        return s.Resolve<Profiles::IGameProfileController>().GetGameProfile();
    });
    scope.BindInterfaces<Score::ScoreDataStorage, Score::IScoreDataStorage, Hero::IHeroScore>();
    scope.BindInterfaces<Traps::TrapDataStorage, Traps::ITrapDataStorage>();
    // A level scene without a hero or cameras (tests, tools) gets none of their services.
    const bool hasCameras = GetScene().FindComponent<Camera::VirtualCameraController>(true) != nullptr;
    const bool hasHero = GetScene().FindComponent<Hero::HeroFacade>(true) != nullptr;
    if (hasCameras) {
        scope.BindFoundInScope<Camera::VirtualCameraController, Camera::IVirtualCameraController>();
    }
    if (hasHero) {
        scope.BindInterfaces<Gameplay::SkinController, Gameplay::ISkinController>([](Scope& s) {
            return std::make_unique<Gameplay::SkinController>(s.Resolve<Configs::SkinsConfig>(),
                                                              s.Resolve<Profiles::GameProfile>());
        });
        scope.BindInterfaces<Hero::HeroDataStorage, Hero::IHeroDataStorage>([](Scope& s) {
            return std::make_unique<Hero::HeroDataStorage>(
                s.Resolve<Configs::HeroConfig>(), s.Resolve<Configs::GameplayConfig>(),
                s.Resolve<Configs::UpgradesConfig>(), s.Resolve<Configs::FinishesConfig>(),
                s.Resolve<Configs::SkinsConfig>(), s.Resolve<Profiles::GameProfile>());
        });
        scope.BindFoundInScope<Hero::HeroFacade, Hero::IHeroFacade>();
    }
    if (hasHero && hasCameras) {
        scope.BindInterfaces<Camera::CameraController, Camera::CameraController>([](Scope& s) {
            return std::make_unique<Camera::CameraController>(s.Resolve<Hero::IHeroFacade>(),
                                                              s.Resolve<Camera::IVirtualCameraController>());
        });
    }
}

void LevelSceneInstaller::OnScopeInitialized(Scope& scope) {
    scope.Resolve<Core::LevelEvents>().AnnounceLevelLoaded();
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
