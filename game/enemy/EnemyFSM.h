// A track enemy's mind and legs: it stands until the hero comes within its search radius, then
// runs to the spot where it saw the hero, turning towards it; a contact kills it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/enemy/EnemyFSMBase.h"

#include <functional>

namespace Engine {
class PhysicsWorld;
class Rigidbody;
class Time;
class Timers;
class Transform;
} // namespace Engine
namespace Game::Character {
class IChatacterAnimator;
}
namespace Game::Configs {
struct EnemyConfig;
struct HeroConfig;
} // namespace Game::Configs
namespace Game::Core {
class LevelEvents;
}

namespace Game::Enemy {

class IEnemyView;

struct EnemyFSMDependencies {
    Character::IChatacterAnimator& enemyAnimator;
    IEnemyView& view;
    const Configs::HeroConfig& heroConfig;
    const Configs::EnemyConfig& enemyConfig;
    Engine::Rigidbody& rigidbody;
    Core::LevelEvents& levelEvents;
    Engine::PhysicsWorld& physics;
    Engine::Time& time;
    Engine::Timers& timers;
};

class EnemyFSM final : public EnemyFSMBase,
                       public Engine::IInitializable,
                       public Engine::IDisposable,
                       public Engine::ITickable,
                       public Engine::IFixedTickable {
public:
    explicit EnemyFSM(EnemyFSMDependencies dependencies);

    void Initialize() override;
    void Dispose() override;
    void Tick() override { EnemyFSMBase::Tick(); }
    void FixedTick() override;

    float ForwardVelocity() const { return _forwardVelocity; }
    Engine::Vec3 TargetPosition() const { return _targetPosition; }
    float SearchDelay() const { return _searchDelay; }
    bool HasTarget() const { return _target != nullptr; }
    // The hero was seen at least once (for the run report).
    bool EverChased() const { return _everChased; }

protected:
    void OnEnter_Dead() override;
    void OnEnter_Idle() override;
    void StateTransitions() override;
    void StateTick() override;

private:
    void Search();

    EnemyFSMDependencies _d;
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::Transform* _target = nullptr;
    Engine::Vec3 _targetPosition{0.f};
    float _forwardVelocity = 0.f;
    Engine::Vec3 _gravity{0.f};
    float _searchDelay = 0.f;
    bool _isLevelEnd = false;
    bool _isLevelStart = false;
    bool _everChased = false;
};

} // namespace Game::Enemy
