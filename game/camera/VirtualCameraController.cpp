// Camera activation by priority, follow targets and timed shakes.
#include "game/camera/VirtualCameraController.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

namespace Game::Camera {

// Keeps one of the level's cameras in front by priority, points it at the hero and shakes it for a
// set time. Inject gathers the cameras from the scene entries and hands them to Construct, which
// must run before Begin. Begin shows the menu camera and waits for the level start to switch to
// the main one. _current and _currentType are set together by ActivateCamera, and SetHeroFollow
// and ShakeCamera act on whichever camera they name.
void VirtualCameraController::Inject(Engine::Scope& scope) {
    std::vector<VirtualCameraData> cameras;
    for (const VirtualCameraEntry& entry : _entries) {
        auto* camera = entry.Camera ? entry.Camera.Get()->GetComponent<IVirtualCamera>() : nullptr;
        if (!camera) {
            Engine::Log::Error("VirtualCameraController: the {0} camera's object has no virtual camera",
                               Engine::ToString(entry.Type));
            // Skipping the entry keeps null cameras out of the list, which ActivateCamera relies
            // on when it lowers every priority.
            continue;
        }
        cameras.push_back({entry.Type, camera});
    }
    Construct(std::move(cameras), scope.Resolve<Configs::CameraConfig>(), scope.Resolve<Core::LevelEvents>(),
              scope.Resolve<Hero::IHeroFacade>(), GetServices().Get<Engine::Timers>());
}

void VirtualCameraController::Construct(std::vector<VirtualCameraData> cameras,
                                        const Configs::CameraConfig& cameraConfig,
                                        Core::LevelEvents& levelEvents, Hero::IHeroFacade& hero,
                                        Engine::Timers& timers) {
    // The list is owned here, but the cameras in it and the services below are plain pointers that
    // must outlive this controller.
    _cameras = std::move(cameras);
    _cameraConfig = &cameraConfig;
    _levelEvents = &levelEvents;
    _hero = &hero;
    _timers = &timers;
}

void VirtualCameraController::Begin() {
    // Without Construct this returns before _begun is set, so a later Begin can still do the work.
    if (_begun || !_levelEvents) {
        return;
    }
    _begun = true;
    ActivateCamera(EVirtualCamera::Menu);
    // Has to come after ActivateCamera, because it targets the camera that _currentType names.
    SetHeroFollow();
    _lifetimeDisposables += _levelEvents->OnLevelStarted.Subscribe([this] {
        // _mainCamera is read when the level starts, not when subscribing, so a main camera chosen
        // in between is the one shown.
        ActivateCamera(_mainCamera);
        SetHeroFollow();
    });
}

void VirtualCameraController::End() {
    _shakeTimer.Release();
    _lifetimeDisposables.Clear();
}

// The first entry of a type wins. With no match the returned Camera is null, which callers must
// test.
VirtualCameraData VirtualCameraController::GetCameraByType(EVirtualCamera type) const {
    for (const VirtualCameraData& data : _cameras) {
        if (data.Type == type) {
            return data;
        }
    }
    return {};
}

void VirtualCameraController::DisableTracking() {
    // Whichever camera is the running one (Main, or MainRemote when the remote flag chose it)
    // stops following: the hero sinks or falls out of the shot.
    for (EVirtualCamera type : {EVirtualCamera::Main, EVirtualCamera::MainRemote}) {
        if (IVirtualCamera* camera = GetCameraByType(type).Camera) {
            camera->SetFollow(nullptr);
        }
    }
}

void VirtualCameraController::ActivateCamera(EVirtualCamera type) {
    VirtualCameraData found = GetCameraByType(type);
    if (!found.Camera) {
        // Thrown before anything changes, so the previous camera stays active. The setters below
        // skip a missing camera silently instead.
        throw Engine::Error(Engine::Format("Cant find camera with type: {0}!", Engine::ToString(type)));
    }
    _shakeTimer.Release();
    _current = found;
    _currentType = type;
    // All cameras are lowered before the chosen one is raised, so no two are left at
    // ActivePriority.
    for (VirtualCameraData& data : _cameras) {
        data.Camera->SetPriority(InactivePriority);
    }
    _current.Camera->SetPriority(ActivePriority);
}

void VirtualCameraController::SetCameraFollow(EVirtualCamera type, Engine::Transform* target) {
    if (IVirtualCamera* camera = GetCameraByType(type).Camera) {
        camera->SetFollow(target);
    }
}

void VirtualCameraController::SetHeroFollow() {
    if (IVirtualCamera* camera = GetCameraByType(_currentType.Value()).Camera) {
        camera->SetFollow(&_hero->Transform());
        camera->SetLookAt(&_hero->Transform());
    }
}

void VirtualCameraController::ShakeCamera(float duration) {
    if (!_current.Camera || !_current.Camera->HasNoise()) {
        return;
    }
    // The earlier timer is dropped so it can't cut the new shake short: with 0.15 second shakes at
    // 0 and 0.1, the noise stops at 0.25, not at 0.15.
    _shakeTimer.Release();
    _current.Camera->SetNoiseGains(_cameraConfig->ShakeAmplitude, _cameraConfig->ShakeFrequency);
    _shakeTimer = _timers->After(duration, [this] {
        // Checked again because _current is read when the timer fires, not when the shake began.
        if (_current.Camera && _current.Camera->HasNoise()) {
            _current.Camera->SetNoiseAmplitude(0.f);
        }
    });
}

std::optional<Engine::Vec3> VirtualCameraController::GetTrackedObjectOffset(EVirtualCamera type) const {
    if (IVirtualCamera* camera = GetCameraByType(type).Camera) {
        return camera->TrackedObjectOffset();
    }
    // Empty rather than a zero offset, so HeroCameraController can tell a missing shot from one
    // authored at zero.
    return std::nullopt;
}

void VirtualCameraController::SetTrackedObjectOffset(EVirtualCamera type, Engine::Vec3 offset) {
    if (IVirtualCamera* camera = GetCameraByType(type).Camera) {
        camera->SetTrackedObjectOffset(offset);
    }
}

std::optional<Engine::Vec3> VirtualCameraController::GetLookAtOffset(EVirtualCamera type) const {
    if (IVirtualCamera* camera = GetCameraByType(type).Camera) {
        return camera->LookAtOffset();
    }
    return std::nullopt;
}

void VirtualCameraController::SetLookAtOffset(EVirtualCamera type, Engine::Vec3 offset) {
    if (IVirtualCamera* camera = GetCameraByType(type).Camera) {
        camera->SetLookAtOffset(offset);
    }
}

} // namespace Game::Camera
