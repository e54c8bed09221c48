// The boss on the finish chunk: it notices the hero's fight trigger, plays its strikes and
// hurts, and on the last blow swaps its animated model for a rag doll and throws it backwards
// onto the landing plane; the boss camera follows a target that rides on the rag doll.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/boss/IBossView.h"
#include "game/vocabulary/EBossType.h"

#include <vector>

namespace Engine {
class Animator;
class Rigidbody;
} // namespace Engine
namespace Game::Camera {
class IVirtualCameraController;
}

namespace Game::Boss {

class BossView final : public Engine::Component, public Engine::IInjectable, public IBossView {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    // The throw event follows the throw by this much, so the rag doll is already flying.
    static constexpr float ThrowEventDelay = 0.1f;

    void Inject(Engine::Scope& scope) override;
    void SetVirtualCameraController(Camera::IVirtualCameraController* cameras);

    EBossType BossType() const override { return _bossType; }
    Engine::Signal<>& OnHeroDetected() override { return _onHeroDetected; }
    Engine::Signal<>& OnRagdollThrow() override { return _onRagdollThrow; }
    float MoveSpeed() const override;
    Engine::Transform* CameraTarget() const override;
    void PlayDeathAnimation(float hitPower) override;
    void PlayReceiveDamage(bool onlyEffect) override;
    void PlayAttack() override;
    void Stop() override;

    void OnTriggerEnter(Engine::Collider& other) override;

    // The power the rag doll was thrown with (0 until then).
    float ThrownWith() const { return _thrownWith; }
    const std::vector<Engine::Rigidbody*>& RagdollBodies() const { return _rigidbodies; }

    template <class V> void Visit(V& v) {
        v("_bossType", _bossType);
        v("_hurtEffect", _hurtEffect);
        v("_mainBone", _mainBone);
        v("_cameraTarget", _cameraTarget);
        v("_ragdoll", _ragdoll);
        v("_animatedBody", _animatedBody);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Rigidbody* MainBody() const;
    void Throw(float hitPower);

    EBossType _bossType = EBossType::None;
    Engine::ObjectRef _hurtEffect; // object with a ParticleFX
    Engine::ObjectRef _mainBone;   // object with the rag doll's main Rigidbody
    Engine::ObjectRef _cameraTarget;
    Engine::ObjectRef _ragdoll;
    Engine::ObjectRef _animatedBody;

    Engine::Animator* _animator = nullptr;
    std::vector<Engine::Rigidbody*> _rigidbodies;
    Camera::IVirtualCameraController* _virtualCameraController = nullptr;
    Engine::Signal<> _onHeroDetected;
    Engine::Signal<> _onRagdollThrow;
    Engine::Subscription _animatorEvents;
    Engine::SubscriptionBag _pending;
    float _thrownWith = 0.f;
};

} // namespace Game::Boss
