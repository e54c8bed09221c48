// Owns the level's virtual cameras: which one is active (priority 100, the rest 50), what it
// follows, shaking, and which camera is the running one.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/time/Timers.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/camera/VirtualCameraData.h"
#include "game/configs/CameraConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroFacade.h"

#include <vector>

namespace Game::Camera {

// One authored camera entry: its shot type and the object carrying the virtual camera.
struct VirtualCameraEntry {
    EVirtualCamera Type = EVirtualCamera::Main;
    Engine::ObjectRef Camera;
    template <class V> void Visit(V& v) {
        v("Type", Type);
        v("Camera", Camera, {.required = true});
    }
};

class VirtualCameraController final : public Engine::Component,
                                      public IVirtualCameraController,
                                      public Engine::IInjectable {
public:
    static constexpr int ActivePriority = 100;
    static constexpr int InactivePriority = 50;

    // The scene's cameras are the authored entries; their objects must carry an IVirtualCamera.
    void Inject(Engine::Scope& scope) override;
    void Construct(std::vector<VirtualCameraData> cameras, const Configs::CameraConfig& cameraConfig,
                   Core::LevelEvents& levelEvents, Hero::IHeroFacade& hero, Engine::Timers& timers);

    // Activates the menu camera on the hero and waits for the level start (called by the scene
    // when it starts; tests call it themselves).
    void Begin();
    void End();

    template <class V> void Visit(V& v) {
        v("_cameras", _entries, {.nonEmpty = true});
        v("_mainCamera", _mainCamera);
    }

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
    std::optional<Engine::Vec3> GetLookAtOffset(EVirtualCamera type) const override;
    void SetLookAtOffset(EVirtualCamera type, Engine::Vec3 offset) override;

    // The first record of the type, or the empty record.
    VirtualCameraData GetCameraByType(EVirtualCamera type) const;

protected:
    void Start() override { Begin(); }
    void OnDestroy() override { End(); }

private:
    std::vector<VirtualCameraEntry> _entries;
    std::vector<VirtualCameraData> _cameras;
    const Configs::CameraConfig* _cameraConfig = nullptr;
    Core::LevelEvents* _levelEvents = nullptr;
    Hero::IHeroFacade* _hero = nullptr;
    Engine::Timers* _timers = nullptr;
    EVirtualCamera _mainCamera = EVirtualCamera::Main;
    bool _begun = false;
    VirtualCameraData _current;
    Engine::Subscription _shakeTimer;
    Engine::ObservableValue<EVirtualCamera> _currentType{EVirtualCamera::Main};
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Camera
