// The hero's physics step by state, and the jump arc.
#include "game/hero/HeroMovementController.h"

#include "engine/time/Time.h"
#include "game/utilities/ExtensionMethods.h"

#include <cmath>

namespace Game::Hero {

// Turns the hero's state, input and speed settings into one body velocity per physics step. Each
// step takes one of three paths: the wall throw-back, the jump arc, or ordinary running with
// braking before a battle target. Calls from outside and the rage and remote-config subscriptions
// change the stored speeds, and the next ordinary step picks them up. Initialize has to come
// first, because it fills the speeds and makes the subscriptions that Dispose later clears.
HeroMovementController::HeroMovementController(HeroMovementDependencies dependencies)
    : _d(std::move(dependencies)) {}

void HeroMovementController::Initialize() {
    // Comes before the subscriptions because the readiness handler multiplies the level speed in
    // place, and that is 0 until this call.
    ResetParams();
    _lifetimeDisposables += _d.heroFsm.InRageState.Subscribe([this](bool rage) {
        const float multiplier = _d.remoteConfigsManager.HeroSpeedMultiplier();
        if (rage) {
            _currentSpeed = _currentMaxSpeed = _d.heroConfig.RageSpeed * multiplier;
        } else {
            _currentSpeed = _d.heroConfig.DefaultSpeed * multiplier;
            _currentMaxSpeed = _levelDefaultSpeed;
        }
    });
    // Readiness changes once, so the level speed is multiplied once by the remote value (before
    // it the multiplier is the default 1 anyway).
    _lifetimeDisposables += _d.remoteConfigsManager.IsRemoteConfigsReady().Subscribe([this](bool ready) {
        if (!ready) {
            return;
        }
        const float multiplier = _d.remoteConfigsManager.HeroSpeedMultiplier();
        _levelDefaultSpeed *= multiplier;
        _currentMaxSpeed *= multiplier;
    });
}

void HeroMovementController::Dispose() {
    _lifetimeDisposables.Clear();
}

void HeroMovementController::ResetParams() {
    _forwardVelocity = 0.f;
    _levelDefaultSpeed = _currentMaxSpeed =
        _d.levelType == ELevelType::Bonus ? _d.heroConfig.BonusLevelSpeed : _d.heroConfig.DefaultSpeed;
    _gravity = _d.rigidbody.Gravity() * _d.rigidbody.Mass();
    _currentSpeed = _levelDefaultSpeed;
    _currentAcceleration = _d.heroConfig.TimeToMaxSpeed;
}

// Leaves _currentMaxSpeed alone, so the hero returns to whatever maximum holds when the timer
// fires, not when the call was made. A negative speed pushes the hero backwards for the duration.
void HeroMovementController::SetSpeedTemporary(float speed, float acceleration, float duration) {
    _currentSpeed = speed;
    _currentAcceleration = acceleration;
    // Both callbacks capture this, so their handles go into the bag that Dispose clears.
    _lifetimeDisposables += _d.timers.After(duration, [this] { _currentSpeed = _currentMaxSpeed; });
    _lifetimeDisposables +=
        _d.timers.After(duration, [this] { _currentAcceleration = _d.heroConfig.TimeToMaxSpeed; });
}

void HeroMovementController::SetFinishSpeed(bool isFinish, float speed) {
    // Rage goes first because its handler writes the same two speeds; done afterwards, it could
    // overwrite the finish speed.
    _d.heroFsm.SetRageState(false);
    if (isFinish) {
        _currentSpeed = _currentMaxSpeed = speed;
    } else {
        _currentSpeed = _d.heroConfig.DefaultSpeed * _d.remoteConfigsManager.HeroSpeedMultiplier();
        _currentMaxSpeed = _levelDefaultSpeed;
    }
}

// Replaces the z velocity and keeps x and y. Running and jump steps overwrite the whole velocity,
// so the value carries on only in WallStun, which reads the velocity back.
void HeroMovementController::AddForceZ(float forceZ) {
    Engine::Vec3 velocity = _d.rigidbody.Velocity();
    velocity.z = forceZ;
    _d.rigidbody.SetVelocity(velocity);
}

void HeroMovementController::Jump(Engine::Vec3 finishPosition) {
    // A second call in mid-air is ignored, so the arc under way keeps its timing.
    if (_d.heroFsm.State() == EHeroState::Jump) {
        return;
    }
    const Engine::Vec3 delta = finishPosition - _d.rigidbody.Position();
    const float distance = glm::length(delta);
    if (distance <= 0.f || _d.heroConfig.JumpSpeed <= 0.f) {
        // Nowhere to fly (a springboard whose landing point is the hero itself).
        return;
    }
    _timeInJump = 0.f;
    _jumpDirection = delta / distance;
    _jumpTimeDuration = distance / _d.heroConfig.JumpSpeed;
    // Speed and gravity are chosen so the arc peaks at JumpHeight halfway and is back at launch
    // height at the end. For distance 10, JumpSpeed 20 and JumpHeight 2, the flight takes 0.5, the
    // start speed is 16 and the gravity 64; at 0.25 the height is 4 - 2 = 2.
    _jumpVerticalSpeed = 4.f * _d.heroConfig.JumpHeight / _jumpTimeDuration;
    _jumpGravityMagnitude = 8.f * _d.heroConfig.JumpHeight / (_jumpTimeDuration * _jumpTimeDuration);
    // Entered last, since from the next step on FlyJump reads the values set above.
    _d.heroFsm.Enter(EHeroState::Jump);
}

Engine::Vec3 HeroMovementController::SteeringVector(float input) const {
    const float x = _d.rigidbody.Position().x;
    const auto border = float(_d.gameplayConfig.AbsBorderPositionX);
    // Only steering outwards is blocked at a border, so the hero can always come back. With a
    // border of 3 and x at 3, input 0.5 gives zero while -0.5 passes.
    if ((input > 0.f && x >= border) || (input < 0.f && x <= -border)) {
        return Engine::Vec3(0.f);
    }
    return _d.rigidbody.Right() * input;
}

void HeroMovementController::FlyJump(float dt) {
    const float speed = _d.heroConfig.JumpSpeed;
    _d.rigidbody.SetVelocity({_jumpDirection.x * speed,
                              _jumpVerticalSpeed - _jumpGravityMagnitude * _timeInJump,
                              _jumpDirection.z * speed});
    _timeInJump += dt;
    // Summed float steps fall a hair short of a flight time that is a whole number of steps.
    constexpr float epsilon = 1e-4f;
    if (_timeInJump + epsilon >= _jumpTimeDuration) {
        _d.heroFsm.Enter(EHeroState::Move);
        _d.virtualCamera.ShakeCamera(_d.trapsConfig.SpringboardShakeDuration);
    }
}

void HeroMovementController::FixedTick() {
    const float dt = Engine::Time::kFixedDeltaTime;
    const float steering = _d.inputState.FixedDirection().x;
    EHeroState state = _d.heroFsm.State();

    if (state == EHeroState::WallStun) {
        _d.rigidbody.AddAcceleration({0.f, 0.f, _d.trapsConfig.WallRepulsiveAcceleration});
        Engine::Vec3 velocity = _d.rigidbody.Velocity();
        // Ends once the throw-back is spent, at rest included: on the ground friction stops the
        // body at exactly 0 and holds it there against the small forward pull, so waiting for a
        // forward speed would leave the hero stunned for good.
        if (velocity.z >= 0.f) {
            // Also zeroes the forward velocity, so the hero picks up speed from standstill. This
            // step still finishes on the stun path; running begins with the next one.
            ResetParams();
            _d.heroFsm.Enter(EHeroState::Move);
        }
        // Caps the backward speed: with a force of 5, a z velocity of -8 becomes -5.
        velocity.z = std::max(velocity.z, -_d.trapsConfig.WallRepulsiveForce);
        const Engine::Vec3 side = SteeringVector(steering);
        _d.rigidbody.SetVelocity({side.x, 0.f, velocity.z});
        return;
    }
    if (state == EHeroState::Jump) {
        FlyJump(dt);
        return;
    }

    // A zero vector means there is no target.
    if (_battleTarget != Engine::Vec3(0.f) && !_isBattleStopping) {
        // Distance covered while braking evenly to rest: a maximum speed of 10 and a time of 0.5
        // give 2.5. It is measured from the skin's fight point, so the creature's front stops at
        // the target rather than its centre.
        const float stopDistance = _currentMaxSpeed * _currentAcceleration / 2.f;
        IHeroSkin* skin = _d.heroBuilder.Current().Value();
        const float fightZ = skin ? skin->FightPoint().z : _d.rigidbody.Position().z;
        if (stopDistance > _battleTarget.z - fightZ) {
            // Only the target speed drops to 0. _currentSpeed stays, because it sets how fast the
            // hero brakes below.
            _currentMaxSpeed = 0.f;
            _isBattleStopping = true;
            _d.heroFsm.Enter(EHeroState::Idle);
            // Read again after the change; with the old state, steering would still apply in this
            // step.
            state = _d.heroFsm.State();
        }
    }

    const bool running = state == EHeroState::Move || state == EHeroState::Overclocking;
    const float target = running ? _currentMaxSpeed : 0.f;
    // The time must be positive to divide by it; otherwise the velocity jumps straight to the
    // target. With speed 10, time 0.5 and dt 0.02 the step is 0.4.
    if (_currentAcceleration > 0.f) {
        // A negative step (an inverted speed) drives the velocity away from the target.
        const float step = _currentSpeed / _currentAcceleration * dt;
        _forwardVelocity += Utilities::Utils::Consume(target - _forwardVelocity, step);
    } else {
        _forwardVelocity = target;
    }
    // Kept within 0 to 1 whatever the direction: velocity 6 at speed 8 gives 0.75, velocity 12
    // gives 1. Speed 0 gives 0 instead of a division by zero.
    _speedRate = _currentSpeed != 0.f ? std::min(1.f, std::fabs(_forwardVelocity / _currentSpeed)) : 0.f;

    // Built anew each step, so the gravity part stays a small constant pull and does not add up to
    // a growing fall.
    Engine::Vec3 velocity = _d.rigidbody.Forward() * _forwardVelocity + _gravity * dt;
    if (steering != 0.f && running) {
        velocity += SteeringVector(steering);
    }
    _d.rigidbody.SetVelocity(velocity);
}

} // namespace Game::Hero
