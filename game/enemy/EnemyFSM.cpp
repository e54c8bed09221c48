// Search, chase and death of a track enemy.
#include "game/enemy/EnemyFSM.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/character/IChatacterAnimator.h"
#include "game/configs/EnemyConfig.h"
#include "game/configs/HeroConfig.h"
#include "game/core/LevelEvents.h"
#include "game/enemy/IEnemyView.h"
#include "game/utilities/PhysicsExtensions.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Game::Enemy {

using Character::ECharacterAnimation;

// Runs an enemy's search, chase and death. Searching stores the spot to run to, and the physics
// step steers and drives the body towards it until the transition check finds it reached. Death is
// entered from outside, by the view on contact. Level events gate both halves: nothing moves
// before the level starts, and a lost level ends the searching.
EnemyFSM::EnemyFSM(EnemyFSMDependencies dependencies) : _d(std::move(dependencies)) {}

void EnemyFSM::Initialize() {
    _gravity = _d.physics.Gravity() * _d.rigidbody.Mass();
    _searchDelay = _d.enemyConfig.SearchTimeDelay;
    _lifetimeDisposables += _d.levelEvents.OnLevelEnded.Subscribe([this](bool won) {
        // A won level leaves the enemies be; a lost one calls them off for good.
        if (won) {
            return;
        }
        if (State() != EEnemyState::Idle) {
            Enter(EEnemyState::Idle);
        }
        // Without this flag the Idle state just entered would search again and resume the chase.
        _isLevelEnd = true;
    });
    _lifetimeDisposables += _d.levelEvents.OnLevelStarted.Subscribe([this] { _isLevelStart = true; });
}

void EnemyFSM::Dispose() {
    // The handlers capture this, and so does the next-frame call queued on death, so all of them
    // are held in this one bag.
    _lifetimeDisposables.Clear();
}

void EnemyFSM::StateTransitions() {
    if (State() != EEnemyState::Chase) {
        return;
    }
    const Engine::Vec3 toTarget = _targetPosition - _d.view.Position();
    // Compares squared lengths, which saves a root: an offset of (0.6, 0, 0.7) gives 0.85 and ends
    // the chase, while (0.8, 0, 0.7) gives 1.13 and it goes on.
    if (!_target || glm::dot(toTarget, toTarget) < 1.f) {
        Enter(EEnemyState::Idle);
    }
}

void EnemyFSM::StateTick() {
    if (State() == EEnemyState::Idle && !_isLevelEnd) {
        Search();
    }
}

void EnemyFSM::Search() {
    // With a delay of 0.5 and frames of 0.2 seconds, three calls count down to -0.1 and the fourth
    // one searches. The delay starts over whether or not that search finds anyone.
    if (_searchDelay > 0.f) {
        _searchDelay -= _d.time.DeltaTime();
        return;
    }
    _searchDelay = _d.enemyConfig.SearchTimeDelay;
    const Engine::Vec3 position = _d.rigidbody.Position();
    Engine::GameObject* found = Utilities::GetClosestSphereOverlapedTransform(
        _d.physics, position, _d.enemyConfig.SearchRadius, Engine::LayerMask(_d.heroConfig.LayerMask));
    if (!found) {
        return;
    }
    _target = &found->GetTransform();
    const Engine::Vec3 seen = _target->Position();
    // Where the hero was, at the enemy's own height: the enemy runs there and no further.
    _targetPosition = {seen.x, position.y, seen.z};
    _everChased = true;
    Enter(EEnemyState::Chase);
}

void EnemyFSM::FixedTick() {
    if (State() == EEnemyState::Idle || !_isLevelStart) {
        return;
    }
    const float dt = _d.time.FixedDeltaTime();
    const auto& config = _d.enemyConfig;
    const float targetSpeed = State() == EEnemyState::Chase ? config.DefaultSpeed : 0.f;
    // The most the speed may change in this step: a DefaultSpeed of 6 reached in 0.5 seconds
    // allows 6 / 0.5 * 0.02 = 0.24 per 0.02 second step. A time of 0 allows the whole difference
    // at once and avoids dividing by zero.
    const float maxStep = config.TimeToMaxSpeed > 0.f ? config.DefaultSpeed / config.TimeToMaxSpeed * dt
                                                      : std::fabs(targetSpeed - _forwardVelocity);
    const float difference = targetSpeed - _forwardVelocity;
    _forwardVelocity += std::clamp(difference, -maxStep, maxStep);
    _d.enemyAnimator.PlayRun(_forwardVelocity);

    Engine::Transform& body = _d.rigidbody.GetTransform();
    if (State() != EEnemyState::Dead) {
        Engine::Vec3 forward = body.Forward();
        Engine::Vec3 toTarget = _targetPosition - _d.rigidbody.Position();
        forward.y = 0.f;
        toTarget.y = 0.f;
        // A vector with almost no length on the ground plane has no direction to normalize, so the
        // body keeps its heading for this step.
        if (glm::dot(forward, forward) > 1e-6f && glm::dot(toTarget, toTarget) > 1e-6f) {
            forward = glm::normalize(forward);
            toTarget = glm::normalize(toTarget);
            const float sine = forward.z * toTarget.x - forward.x * toTarget.z; // about +y
            // Taking both sine and cosine keeps the side to turn to: facing (0, 0, 1) with the
            // target at (1, 0, 0) gives sine 1 and cosine 0, a quarter turn from +z towards +x.
            const float angle = std::atan2(sine, glm::dot(forward, toTarget));
            // A share of the remaining angle per step; more than all of it would swing past the
            // target and back, so the share stops at the whole angle.
            const float share = std::min(1.f, dt * config.RotationSpeed);
            body.SetRotation(glm::angleAxis(angle * share, Engine::Vec3(0.f, 1.f, 0.f)) * body.Rotation());
        }
    }
    _d.rigidbody.SetVelocity(body.Forward() * _forwardVelocity + _gravity * dt);
}

void EnemyFSM::OnEnter_Idle() {
    _d.enemyAnimator.PlayRun(0.f);
    // Only the pointer is cleared; TargetPosition still reports the last spot.
    _target = nullptr;
}

void EnemyFSM::OnEnter_Dead() {
    _d.enemyAnimator.Play(ECharacterAnimation::None);
    _d.view.EnableRagdoll();
    // The bones were made non-kinematic just above, as PlayDeath's impulse would not move a
    // kinematic body. The animator is switched off before that fling.
    _lifetimeDisposables += _d.timers.NextFrame([this] {
        _d.enemyAnimator.SetActive(false);
        _d.view.PlayDeath();
    });
}

} // namespace Game::Enemy
