// Presets by evolution stage and the choice of the running camera.
#include "game/camera/HeroCameraController.h"

namespace Game::Camera {

EMainCameraPresets HeroCameraController::PresetFor(int evolutionNumber) {
    switch (evolutionNumber) {
    case 2:
    case 3:
        return EMainCameraPresets::MainCamera2;
    case 4:
    case 5:
        return EMainCameraPresets::MainCamera3;
    case 6:
    case 7:
        return EMainCameraPresets::MainCamera4;
    case 8:
    case 9:
        return EMainCameraPresets::MainCamera5;
    default:
        return EMainCameraPresets::MainCamera1;
    }
}

Engine::Vec3 HeroCameraController::AuthoredOffset(EVirtualCamera type) {
    auto it = _authoredOffsets.find(type);
    if (it == _authoredOffsets.end()) {
        it = _authoredOffsets
                 .emplace(type, _cameraController.GetTrackedObjectOffset(type).value_or(Engine::Vec3(0.f)))
                 .first;
    }
    return it->second;
}

void HeroCameraController::Initialize() {
    // Remember the authored offsets first: the start offset must not already hold a preset,
    // or the first preset would count twice.
    AuthoredOffset(EVirtualCamera::Main);
    AuthoredOffset(EVirtualCamera::MainRemote);
    FrameMenuShot();
    _lifetimeDisposables += _heroDataStorage.EvolutionNumber().Subscribe([this](int n) { SetCameraFor(n); });
    if (_remoteConfigs.IsRemoteConfigsReady().Value()) {
        ChooseMainCamera();
    } else {
        _lifetimeDisposables += _remoteConfigs.IsRemoteConfigsReady().SubscribeToChanges([this](bool ready) {
            if (ready && !_mainCameraChosen) {
                ChooseMainCamera();
            }
        });
    }
}

void HeroCameraController::FrameMenuShot() {
    // The menu shows the hero before the run, as the creature it starts with; the authored shot
    // frames an egg, and a bonus level's last creature would fill the screen with its legs.
    const auto scale = _cameraConfig.MenuCameraScales.find(PresetFor(_firstCreature));
    if (scale == _cameraConfig.MenuCameraScales.end()) {
        return;
    }
    if (const auto follow = _cameraController.GetTrackedObjectOffset(EVirtualCamera::Menu)) {
        _cameraController.SetTrackedObjectOffset(EVirtualCamera::Menu, *follow * scale->second);
    }
    if (const auto lookAt = _cameraController.GetLookAtOffset(EVirtualCamera::Menu)) {
        _cameraController.SetLookAtOffset(EVirtualCamera::Menu, *lookAt * scale->second);
    }
}

void HeroCameraController::ChooseMainCamera() {
    _mainCameraChosen = true;
    _cameraController.SetMainCamera(_remoteConfigs.RemoteMainCameraActive() ? EVirtualCamera::MainRemote
                                                                            : EVirtualCamera::Main);
    SetCameraFor(_heroDataStorage.EvolutionNumber().Value());
}

void HeroCameraController::SetCameraFor(int evolutionNumber) {
    const EVirtualCamera main = _cameraController.MainCamera();
    Engine::Vec3 preset(0.f);
    if (auto it = _cameraConfig.MainCameraPresets.find(PresetFor(_firstCreature + evolutionNumber));
        it != _cameraConfig.MainCameraPresets.end()) {
        preset = it->second;
    }
    _cameraController.SetTrackedObjectOffset(main, AuthoredOffset(main) + preset);
}

} // namespace Game::Camera
