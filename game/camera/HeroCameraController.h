// Picks the running camera (standard or the remote variant) and offsets it by the hero's
// evolution stage, so bigger creatures are framed from further away; the close shots of the
// hero from the front (menu, finish line) step back for a big creature as well.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/configs/CameraConfig.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/remote/IRemoteConfigsManager.h"

#include <map>
#include <utility>

namespace Game::Camera {

class HeroCameraController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // firstCreature: where the level's chain starts in the whole list of creatures. A bonus
    // level's hero is the last creature from the start (evolution number 0), and is framed as
    // that big creature, not as an egg.
    HeroCameraController(Hero::IHeroDataStorage& heroDataStorage, IVirtualCameraController& cameraController,
                         const Configs::CameraConfig& cameraConfig,
                         Remote::IRemoteConfigsManager& remoteConfigs, int firstCreature = 0)
        : _heroDataStorage(heroDataStorage), _cameraController(cameraController), _cameraConfig(cameraConfig),
          _remoteConfigs(remoteConfigs), _firstCreature(firstCreature) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

    static EMainCameraPresets PresetFor(int evolutionNumber);

private:
    void SetCameraFor(int evolutionNumber);
    // Scales a close shot's authored offsets for the creature (see CameraConfig).
    void FrameCloseShot(EVirtualCamera type, int creature);
    void ChooseMainCamera();
    Engine::Vec3 AuthoredOffset(EVirtualCamera type);

    Hero::IHeroDataStorage& _heroDataStorage;
    IVirtualCameraController& _cameraController;
    const Configs::CameraConfig& _cameraConfig;
    Remote::IRemoteConfigsManager& _remoteConfigs;
    int _firstCreature;
    Engine::SubscriptionBag _lifetimeDisposables;
    // Each camera's offset as authored, taken before any preset is added to it.
    std::map<EVirtualCamera, Engine::Vec3> _authoredOffsets;
    // The close shots' follow and look-at offsets as authored, taken before any scale.
    std::map<EVirtualCamera, std::pair<Engine::Vec3, Engine::Vec3>> _authoredCloseShots;
    bool _mainCameraChosen = false;
};

} // namespace Game::Camera
