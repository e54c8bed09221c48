// The finish dispatch by level type.
#include "game/finish/LevelFinish.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/core/LevelEvents.h"
#include "game/effects/IEffectSpawners.h"
#include "game/input/IInputState.h"
#include "game/trackobjects/TrackContact.h"
#include "game/wallsfinish/WallsFinishController.h"

namespace Game::Finish {

void LevelFinish::Inject(Engine::Scope& scope) {
    // Cameras, steering and the effect pool live in the full game; a level opened on its own
    // still ends at its finish.
    auto* cameras = scope.TryResolve<Camera::IVirtualCameraController>();
    auto* input = scope.TryResolve<Input::IInputState>();
    auto* effects = scope.TryResolve<Effects::IFinishEffectSpawner>();
    if (!cameras || !input || !effects) {
        Engine::Log::Info("LevelFinish on '{0}': no{1}{2}{3} in reach; skipped at the finish",
                          Object().Name(), cameras ? "" : " cameras", input ? "" : " steering",
                          effects ? "" : " finish effects");
    }
    auto* levelEvents = scope.TryResolve<Core::LevelEvents>();
    auto* levelType = scope.TryResolve<ELevelType>();
    if (!levelEvents || !levelType) {
        Engine::Log::Info("LevelFinish on '{0}': not in a level; the finish does nothing", Object().Name());
        return;
    }
    Construct(*levelEvents, cameras, input, *levelType, effects);
}

void LevelFinish::Construct(Core::LevelEvents& levelEvents, Camera::IVirtualCameraController* cameras,
                            Input::IInputState* inputState, ELevelType levelType,
                            Effects::IFinishEffectSpawner* effects) {
    _levelEvents = &levelEvents;
    _cameras = cameras;
    _inputState = inputState;
    _levelType = levelType;
    _effects = effects;
}

void LevelFinish::OnTriggerEnter(Engine::Collider& other) {
    if (!_levelEvents) {
        return;
    }
    // A tagged hero reaches the finish even without its facade: the simple finish needs none.
    if (TrackObjects::IsPlayer(other.Object())) {
        Reach(TrackObjects::FacadeAbove(other.Object()));
    }
}

void LevelFinish::ActivateCamera(EVirtualCamera camera) {
    if (_cameras) {
        _cameras->ActivateCamera(camera);
        // Each finish camera frames the hero from its own offset; only the running camera was
        // given the hero when the level started.
        _cameras->SetHeroFollow();
    }
}

void LevelFinish::DisableJoystick() {
    if (_inputState) {
        _inputState->DisableJoystick();
    }
}

void LevelFinish::Reach(Hero::IHeroFacade* hero) {
    // Only the simple finish can do without the hero's facade; the others hand the hero over.
    if (!hero && _levelType != ELevelType::Default && _levelType != ELevelType::Bonus) {
        Engine::Log::Error(
            "LevelFinish on '{0}': the Player object has no HeroFacade; the {1} finish cannot start",
            Object().Name(), Engine::ToString(_levelType));
        return;
    }
    switch (_levelType) {
    case ELevelType::Default:
    case ELevelType::Bonus: {
        // A hero that has already lost (drowned on the way) reaches nothing.
        if (_levelEvents->LevelEnded()) {
            return;
        }
        _levelEvents->EndLevel(true);
        ActivateCamera(EVirtualCamera::Finish);
        if (_effects) {
            Engine::Vec3 position = GetTransform().Position();
            position.y = kEffectHeight;
            _effects->Spawn(position, EFinishEffect::FinishReached);
        }
        return;
    }
    case ELevelType::Boss:
        DisableJoystick();
        ActivateCamera(EVirtualCamera::Battle);
        // The battle camera frames the hero from the side; nothing else points it at the hero.
        if (_cameras) {
            _cameras->SetHeroFollow();
        }
        if (!_fightTarget) {
            throw Engine::Error("Missing fight point!");
        }
        hero->SetBattleTarget(_fightTarget.Get()->GetTransform().Position());
        return;
    case ELevelType::Devolution:
        DisableJoystick();
        ActivateCamera(EVirtualCamera::DevolutionFinish);
        hero->SetDevolutionBehavior(true);
        return;
    case ELevelType::Walls:
        _levelEvents->OnOverclockingStarted.Fire();
        DisableJoystick();
        ActivateCamera(EVirtualCamera::Overclocking);
        // A reference to an object without the controller is as missing as no reference.
        auto* walls = _wallsFinishController
                          ? _wallsFinishController.Get()->GetComponent<WallsFinish::WallsFinishController>()
                          : nullptr;
        if (!walls) {
            throw Engine::Error("Missing wall plane!");
        }
        walls->Initialize(*hero);
        hero->SetOverclockingBehavior();
        return;
    }
    throw Engine::ArgumentOutOfRange("levelType", "Specified argument was out of the range of valid values.");
}

} // namespace Game::Finish
