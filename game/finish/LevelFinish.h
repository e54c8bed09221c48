// The finish line of a level: when the hero runs into it, the finish of the level's type begins.
// A simple (or bonus) finish wins the level on the spot; a boss fight, a devolution finish and a
// walls finish hand the hero to their own behaviour, which ends the level later.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Camera {
class IVirtualCameraController;
}
namespace Game::Core {
class LevelEvents;
}
namespace Game::Effects {
class IFinishEffectSpawner;
}
namespace Game::Hero {
class IHeroFacade;
}
namespace Game::Input {
class IInputState;
}

namespace Game::Finish {

class LevelFinish : public Engine::Component, public Engine::IInjectable {
public:
    // The height the finish effect is shown at, whatever the height of the trigger.
    static constexpr float kEffectHeight = 5.f;

    void Inject(Engine::Scope& scope) override;
    // For code that builds the component by hand; the pointers may be null as in Inject.
    void Construct(Core::LevelEvents& levelEvents, Camera::IVirtualCameraController* cameras,
                   Input::IInputState* inputState, ELevelType levelType,
                   Effects::IFinishEffectSpawner* effects);

    void OnTriggerEnter(Engine::Collider& other) override;
    // What the hero's entry starts; hero is the facade behind the "Player" collider. Throws for
    // the boss and walls finishes whose designer reference is missing (the steps before have
    // happened).
    void Reach(Hero::IHeroFacade* hero);

    template <class V> void Visit(V& v) {
        v("_fightTarget", _fightTarget);
        v("_wallsFinishController", _wallsFinishController);
    }

private:
    void ActivateCamera(EVirtualCamera camera);
    void DisableJoystick();

    Engine::ObjectRef _fightTarget;
    Engine::ObjectRef _wallsFinishController;

    Core::LevelEvents* _levelEvents = nullptr;
    Camera::IVirtualCameraController* _cameras = nullptr;
    Input::IInputState* _inputState = nullptr;
    ELevelType _levelType = ELevelType::Default;
    Effects::IFinishEffectSpawner* _effects = nullptr;
};

} // namespace Game::Finish
