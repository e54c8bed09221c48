// The boss's presentation: fight trigger, animation states, hurt effect and the rag doll.
#include "game/boss/BossView.h"

#include "engine/anim/Animator.h"
#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Timers.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/character/CharacterAnimatorEventCatcher.h"
#include "game/effects/ParticleFX.h"
#include "game/utilities/Tags.h"

#include <glm/geometric.hpp>

namespace Game::Boss {

// Plays what the boss's machine asks for and reports back through two signals, one for the hero's
// arrival and one for the throw. Awake collects the animator and the rag doll's bodies and
// forwards the animation's hit moment to the event catcher; Start hands the camera its target. On
// the final blow the animated body is swapped for the rag doll, which is pushed a frame later, and
// the throw signal follows. The delayed steps are kept in _pending so that OnDestroy can drop
// them.
void BossView::Inject(Engine::Scope& scope) {
    SetVirtualCameraController(scope.TryResolve<Camera::IVirtualCameraController>());
}

void BossView::SetVirtualCameraController(Camera::IVirtualCameraController* cameras) {
    _virtualCameraController = cameras;
}

void BossView::Awake() {
    _animator = Object().GetComponentInChildren<Engine::Animator>(true);
    if (_ragdoll) {
        _rigidbodies = _ragdoll.Get()->GetComponentsInChildren<Engine::Rigidbody>(true);
    }
    // The engine's animator reports the strike's "Hit" moment by name; the boss's machine listens
    // to the model's event catcher, as the hero's does.
    if (_animator) {
        // The catcher beside the animator is preferred; the search below the boss's own object is
        // only a fallback.
        auto* catcher = _animator->Object().GetComponent<Character::CharacterAnimatorEventCatcher>();
        if (!catcher) {
            catcher = Object().GetComponentInChildren<Character::CharacterAnimatorEventCatcher>(true);
        }
        if (catcher) {
            _animatorEvents = _animator->OnEvent.Subscribe([catcher](const std::string& name) {
                // Animation events with other names are ignored here.
                if (name == "Hit") {
                    catcher->Hit();
                }
            });
        }
    }
}

void BossView::Start() {
    if (_virtualCameraController) {
        _virtualCameraController->SetCameraFollow(EVirtualCamera::Boss, CameraTarget());
    }
}

void BossView::Update() {
    // The target rides on the tumbling rag doll; the camera must not tumble with it.
    if (Engine::Transform* target = CameraTarget()) {
        // This is the identity rotation, set again each frame because the rag doll keeps turning
        // its child.
        target->SetRotation(Engine::Quat(1.f, 0.f, 0.f, 0.f));
    }
}

void BossView::OnDestroy() {
    // Both the event callback and the pending timers use raw pointers, the timers to this view, so
    // they must not fire after it is destroyed.
    _animatorEvents.Release();
    _pending.Clear();
}

void BossView::OnTriggerEnter(Engine::Collider& other) {
    // The signal fires for each entry of a tagged collider; the machine ignores repeats by
    // checking for Idle.
    if (other.Object().CompareTag(Tags::FightTrigger)) {
        _onHeroDetected.Fire();
    }
}

Engine::Rigidbody* BossView::MainBody() const {
    // Null when no main bone is set or it has no body. MoveSpeed then gives 0, and Throw records
    // the power without pushing anything.
    return _mainBone ? _mainBone.Get()->GetComponent<Engine::Rigidbody>() : nullptr;
}

float BossView::MoveSpeed() const {
    Engine::Rigidbody* body = MainBody();
    return body ? glm::length(body->Velocity()) : 0.f;
}

Engine::Transform* BossView::CameraTarget() const {
    return _cameraTarget ? &_cameraTarget.Get()->GetTransform() : nullptr;
}

void BossView::PlayAttack() {
    if (_animator) {
        _animator->Play("Attack");
    }
}

void BossView::PlayReceiveDamage(bool onlyEffect) {
    if (_hurtEffect) {
        if (auto* fx = _hurtEffect.Get()->GetComponent<Effects::ParticleFX>()) {
            fx->Play(true);
        }
    }
    // The final blow asks for the effect alone, since the death sequence takes over from the
    // animation straight afterwards.
    if (!onlyEffect && _animator) {
        _animator->Play("Hurt");
    }
}

void BossView::PlayDeathAnimation(float hitPower) {
    if (_animator) {
        _animator->Play("None");
        _animator->SetEnabled(false);
    }
    if (_animatedBody) {
        _animatedBody.Get()->SetActive(false);
    }
    if (_ragdoll) {
        _ragdoll.Get()->SetActive(true);
    }
    for (Engine::Rigidbody* body : _rigidbodies) {
        // A kinematic body does not respond to forces, so this has to be cleared before the push.
        // Continuous detection keeps a fast body from passing through thin colliders between
        // steps.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetCollisionDetection(Engine::ECollisionDetection::Continuous);
    }
    // The bodies join the physics world when their objects become active; the push waits a
    // frame so that it lands on bodies that are already simulated.
    auto* timers = GetServices().Find<Engine::Timers>();
    if (!timers) {
        // With no timers to wait on, the push and the signal both happen inside this call.
        Throw(hitPower);
        _onRagdollThrow.Fire();
        return;
    }
    _pending += timers->NextFrame([this, hitPower, timers] {
        Throw(hitPower);
        _pending += timers->After(ThrowEventDelay, [this] { _onRagdollThrow.Fire(); });
    });
}

void BossView::Throw(float hitPower) {
    _thrownWith = hitPower;
    if (Engine::Rigidbody* body = MainBody()) {
        // Only the main body is pushed. As an impulse, the power is divided by that body's mass:
        // 2000 on a mass of 50 adds a speed of 40.
        body->AddForce(-GetTransform().Forward() * hitPower, Engine::EForceMode::Impulse);
    }
}

void BossView::Stop() {
    for (Engine::Rigidbody* body : _rigidbodies) {
        // Linear and angular speed are both cleared; with only one at zero, a body would go on
        // spinning or sliding.
        body->SetVelocity(Engine::Vec3(0.f));
        body->SetAngularVelocity(Engine::Vec3(0.f));
    }
}

} // namespace Game::Boss
