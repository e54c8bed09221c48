// What the boss's machine asks of the boss on the scene: its kind, the hero at the fight
// point, the rag doll's throw, the animations and effects, and the camera's target.
#pragma once

#include "engine/core/Signal.h"
#include "game/vocabulary/EBossType.h"

namespace Engine {
class Transform;
}

namespace Game::Boss {

class IBossView {
public:
    virtual ~IBossView() = default;
    virtual EBossType BossType() const = 0;
    // The hero's fight trigger reached the boss.
    virtual Engine::Signal<>& OnHeroDetected() = 0;
    // A short moment after the rag doll was thrown.
    virtual Engine::Signal<>& OnRagdollThrow() = 0;
    // Speed of the rag doll's main body, metres per second.
    virtual float MoveSpeed() const = 0;
    virtual Engine::Transform* CameraTarget() const = 0;
    virtual void PlayDeathAnimation(float hitPower) = 0;
    virtual void PlayReceiveDamage(bool onlyEffect) = 0;
    virtual void PlayAttack() = 0;
    // Freezes the rag doll where it lies.
    virtual void Stop() = 0;
};

} // namespace Game::Boss
