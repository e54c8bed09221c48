// Owns the level's virtual cameras: which one is active (priority 100, the rest 50), what it
// follows, shaking, and which camera is the running one.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/time/Timers.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/camera/VirtualCameraData.h"
#include "game/configs/CameraConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroFacade.h"

#include <vector>

namespace Game::Camera {

class VirtualCameraController final : public IVirtualCameraController {
public:
    static constexpr int ActivePriority = 100;
    static constexpr int InactivePriority = 50;

    VirtualCameraController(std::vector<VirtualCameraData> cameras, const Configs::CameraConfig& cameraConfig,
                            Core::LevelEvents& levelEvents, Hero::IHeroFacade& hero, Engine::Timers& timers,
                            EVirtualCamera mainCamera = EVirtualCamera::Main);

    // Activates the menu camera on the hero and waits for the level start.
    void Start();
    void Dispose();

    const Engine::ObservableValue<EVirtualCamera>& Current() const override { return _currentType; }
    void DisableTracking() override;
    void ActivateCamera(EVirtualCamera type) override;
    void SetCameraFollow(EVirtualCamera type, Engine::Transform* target) override;
    void ShakeCamera(float duration) override;
    bool HasCamera(EVirtualCamera type) const override { return GetCameraByType(type).Camera != nullptr; }
    void SetHeroFollow() override;
    EVirtualCamera MainCamera() const override { return _mainCamera; }
    void SetMainCamera(EVirtualCamera type) override { _mainCamera = type; }
    std::optional<Engine::Vec3> GetTrackedObjectOffset(EVirtualCamera type) const override;
    void SetTrackedObjectOffset(EVirtualCamera type, Engine::Vec3 offset) override;

    // The first record of the type, or the empty record.
    VirtualCameraData GetCameraByType(EVirtualCamera type) const;

private:
    std::vector<VirtualCameraData> _cameras;
    const Configs::CameraConfig& _cameraConfig;
    Core::LevelEvents& _levelEvents;
    Hero::IHeroFacade& _hero;
    Engine::Timers& _timers;
    EVirtualCamera _mainCamera;
    VirtualCameraData _current;
    Engine::Subscription _shakeTimer;
    Engine::ObservableValue<EVirtualCamera> _currentType{EVirtualCamera::Main};
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Camera
