// Picks the running camera (standard or the remote variant) and offsets it by the hero's
// evolution stage, so bigger creatures are framed from further away.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/configs/CameraConfig.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/remote/IRemoteConfigsManager.h"

#include <map>

namespace Game::Camera {

class HeroCameraController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    HeroCameraController(Hero::IHeroDataStorage& heroDataStorage, IVirtualCameraController& cameraController,
                         const Configs::CameraConfig& cameraConfig,
                         Remote::IRemoteConfigsManager& remoteConfigs)
        : _heroDataStorage(heroDataStorage), _cameraController(cameraController), _cameraConfig(cameraConfig),
          _remoteConfigs(remoteConfigs) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

    static EMainCameraPresets PresetFor(int evolutionNumber);

private:
    void SetCameraFor(int evolutionNumber);
    void ChooseMainCamera();
    Engine::Vec3 AuthoredOffset(EVirtualCamera type);

    Hero::IHeroDataStorage& _heroDataStorage;
    IVirtualCameraController& _cameraController;
    const Configs::CameraConfig& _cameraConfig;
    Remote::IRemoteConfigsManager& _remoteConfigs;
    Engine::SubscriptionBag _lifetimeDisposables;
    // Each camera's offset as authored, taken before any preset is added to it.
    std::map<EVirtualCamera, Engine::Vec3> _authoredOffsets;
    bool _mainCameraChosen = false;
};

} // namespace Game::Camera
