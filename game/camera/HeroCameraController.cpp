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
    // The menu shows the hero before the run, as the creature it starts with: a bonus level's last
    // creature would fill the authored shot, made for an egg, with its legs.
    FrameCloseShot(EVirtualCamera::Menu, _firstCreature);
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

void HeroCameraController::FrameCloseShot(EVirtualCamera type, int creature) {
    auto authored = _authoredCloseShots.find(type);
    if (authored == _authoredCloseShots.end()) {
        const auto follow = _cameraController.GetTrackedObjectOffset(type);
        const auto lookAt = _cameraController.GetLookAtOffset(type);
        if (!follow || !lookAt) {
            return; // the scene has no such shot
        }
        authored = _authoredCloseShots.emplace(type, std::make_pair(*follow, *lookAt)).first;
    }
    const auto scale = _cameraConfig.CloseCameraScales.find(PresetFor(creature));
    const float s = scale == _cameraConfig.CloseCameraScales.end() ? 1.f : scale->second;
    _cameraController.SetTrackedObjectOffset(type, authored->second.first * s);
    _cameraController.SetLookAtOffset(type, authored->second.second * s);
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
    // The finish line's shot is of the creature the hero is when it gets there.
    FrameCloseShot(EVirtualCamera::Finish, _firstCreature + evolutionNumber);
}

} // namespace Game::Camera
