// Shakes the active camera each time the hero's blow lands on the boss.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/hero/IHeroFacade.h"

namespace Game::Camera {

// Links the hero's damage signal to the camera shake for as long as the subscription lives, from
// Initialize to Dispose. The hero and the cameras are held by reference and must outlive that
// span.
class CameraController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr float HitShakeDuration = 0.15f;

    CameraController(Hero::IHeroFacade& hero, IVirtualCameraController& cameras)
        : _hero(hero), _cameras(cameras) {}

    void Initialize() override {
        // The damage amount is ignored, so a weak and a strong blow shake for the same time.
        _lifetimeDisposables +=
            _hero.OnDealtEnemyDamage().Subscribe([this](int) { _cameras.ShakeCamera(HitShakeDuration); });
    }
    void Dispose() override { _lifetimeDisposables.Clear(); }

private:
    Hero::IHeroFacade& _hero;
    IVirtualCameraController& _cameras;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Camera
