// Drives the hero's body once per physics step: forward speed easing to a target, sideways
// steering within the borders, the springboard arc, the wall push-back and the stop in front
// of the boss.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/time/Timers.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/HeroConfig.h"
#include "game/configs/TrapsConfig.h"
#include "game/hero/HeroFSM.h"
#include "game/hero/IHeroBody.h"
#include "game/hero/IHeroBuilder.h"
#include "game/hero/IHeroMovementController.h"
#include "game/hero/IHeroSplineProjector.h"
#include "game/input/IInputState.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Hero {

// Holds what the movement controller works with and the state it keeps between physics steps.
// Calls from outside mostly store speeds, a jump arc or a battle target, and FixedTick turns them
// into the body's velocity. The speeds start at 0, so Initialize has to run before the first step.
// Everything here except the level type is a reference, so those services and configs must outlive
// the controller.
struct HeroMovementDependencies {
    HeroFSM& heroFsm;
    IHeroBody& rigidbody;
    Input::IInputState& inputState;
    const Configs::GameplayConfig& gameplayConfig;
    const Configs::HeroConfig& heroConfig;
    ELevelType levelType;
    IHeroBuilder& heroBuilder;
    IHeroSplineProjector& heroSplineProjector;
    Remote::IRemoteConfigsManager& remoteConfigsManager;
    const Configs::TrapsConfig& trapsConfig;
    Camera::IVirtualCameraController& virtualCamera;
    Engine::Timers& timers;
};

class HeroMovementController final : public IHeroMovementController,
                                     public Engine::IInitializable,
                                     public Engine::IDisposable,
                                     public Engine::IFixedTickable {
public:
    explicit HeroMovementController(HeroMovementDependencies dependencies);

    const Engine::ObservableValue<float>& SpeedRate() const override { return _speedRate; }
    float LevelProgress() const override { return _d.heroSplineProjector.Persent(); }
    void Jump(Engine::Vec3 finishPosition) override;
    void SetSpeedTemporary(float speed, float acceleration, float duration) override;
    // Only stores the point; FixedTick decides when to brake. Once braking has begun, a new
    // position changes nothing.
    void StopOnBattleTarget(Engine::Vec3 position) override { _battleTarget = position; }
    void SetFinishSpeed(bool isFinish, float speed) override;
    void AddForceZ(float forceZ) override;
    void SetIsKinematic(bool isKinematic) override { _d.rigidbody.SetIsKinematic(isKinematic); }
    void ResetParams() override;

    void Initialize() override;
    void Dispose() override;
    void FixedTick() override;

    // Read by tests and the developer panel.
    float ForwardVelocity() const { return _forwardVelocity; }
    float CurrentSpeed() const { return _currentSpeed; }
    float CurrentMaxSpeed() const { return _currentMaxSpeed; }
    float CurrentAcceleration() const { return _currentAcceleration; }
    float LevelDefaultSpeed() const { return _levelDefaultSpeed; }
    float JumpTimeDuration() const { return _jumpTimeDuration; }
    float JumpVerticalSpeed() const { return _jumpVerticalSpeed; }
    float JumpGravityMagnitude() const { return _jumpGravityMagnitude; }

private:
    Engine::Vec3 SteeringVector(float input) const;
    void FlyJump(float dt);

    HeroMovementDependencies _d;
    // Holds the subscriptions and the timers of temporary speeds; their callbacks capture this, so
    // the bag must be cleared before the controller goes away.
    Engine::SubscriptionBag _lifetimeDisposables;
    float _forwardVelocity = 0.f;
    Engine::Vec3 _gravity{0.f};
    float _jumpGravityMagnitude = 0.f;
    // Unit vector towards the landing point. The flight uses its x and z; the height comes from
    // the arc.
    Engine::Vec3 _jumpDirection{0.f};
    float _jumpVerticalSpeed = 0.f;
    float _jumpTimeDuration = 0.f;
    float _timeInJump = 0.f;
    // The base that the maximum returns to when rage or a finish run ends.
    float _levelDefaultSpeed = 0.f;
    // Sets the pace at which the velocity changes, while _currentMaxSpeed is the value it moves
    // towards.
    float _currentSpeed = 0.f;
    // A time, not a rate: FixedTick divides _currentSpeed by it, so a larger value means slower
    // changes.
    float _currentAcceleration = 0.f;
    float _currentMaxSpeed = 0.f;
    Engine::Vec3 _battleTarget{0.f};
    // Set once when braking begins, so the Idle state is entered a single time for the battle.
    bool _isBattleStopping = false;
    Engine::ObservableValue<float> _speedRate{0.f};
};

} // namespace Game::Hero
