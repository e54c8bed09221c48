// Drowning in the water.
#include "game/finish/WaterLogic.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/core/LevelEvents.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Finish {

void WaterLogic::Inject(Engine::Scope& scope) {
    // A level opened without cameras still loses when the hero drowns.
    if (auto* levelEvents = scope.TryResolve<Core::LevelEvents>()) {
        Construct(*levelEvents, scope.TryResolve<Camera::IVirtualCameraController>());
    }
}

void WaterLogic::Construct(Core::LevelEvents& levelEvents, Camera::IVirtualCameraController* cameras) {
    _levelEvents = &levelEvents;
    _cameras = cameras;
}

void WaterLogic::OnTriggerEnter(Engine::Collider& other) {
    if (!_levelEvents || !TrackObjects::IsPlayer(other.Object())) {
        return;
    }
    // A hero already past the finish (or beaten) does not drown any more: the level has ended.
    if (_levelEvents->LevelEnded()) {
        return;
    }
    _levelEvents->EndLevel(false);
    if (_cameras) {
        _cameras->DisableTracking();
        _cameras->ActivateCamera(EVirtualCamera::HeroDrown);
    }
}

} // namespace Game::Finish
