// The boss's fight: it waits for the hero at the fight point, strikes at a fixed rhythm while it
// stands ready, loses health to the hero's hits, and on the last one is thrown as a rag doll
// whose flight decides the reward; the level is won a few seconds after the throw.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/boss/BossFSMBase.h"
#include "game/vocabulary/EBossType.h"

#include <functional>

namespace Engine {
class Haptics;
class Time;
class Timers;
template <class... Args> class Signal;
} // namespace Engine
namespace Game::Camera {
class IVirtualCameraController;
}
namespace Game::Configs {
struct FinishesConfig;
}
namespace Game::Core {
class LevelEvents;
}
namespace Game::Hero {
class IHeroDataStorage;
class IHeroFacade;
} // namespace Game::Hero

namespace Game::Boss {

class IBossDataStorage;
class IBossView;

struct BossFSMDependencies {
    IBossView& bossView;
    IBossDataStorage& bossDataStorage;
    Hero::IHeroDataStorage& heroDataStorage;
    Core::LevelEvents& levelEvents;
    Camera::IVirtualCameraController* vcamera; // none in a level without cameras
    Hero::IHeroFacade& heroFacade;
    const Configs::FinishesConfig& finishesConfig;
    // The boss model's blow: its attack animation reaches the moment the hero is struck.
    const Engine::Signal<>& eventCatcherHit;
    Engine::Time& time;
    Engine::Timers& timers;
    Engine::Haptics* haptics;
    // Writes the landing plane's "_Blink" (1 while the plane blinks before the win).
    std::function<void(float)> setPlaneBlink;
};

class BossFSM final : public BossFSMBase,
                      public Engine::IInitializable,
                      public Engine::IDisposable,
                      public Engine::ITickable {
public:
    static constexpr float DefaultUltimatePower = 3000.f;
    static constexpr const char* BlinkProperty = "_Blink";

    explicit BossFSM(BossFSMDependencies dependencies);

    void Initialize() override;
    void Dispose() override;
    void Tick() override { BossFSMBase::Tick(); }

    // The throw's power before the cap: the (max - min) share grows with the battle power and
    // scales with the hero's damage and evolution.
    float CalcPower(float min, float max) const;
    // The power limited to what this kind of boss may be thrown with.
    float ClampPower(float power) const;
    static float PowerCap(EBossType type);

    float AttackDelay() const { return _attackDelay; }
    // The power of the final blow, once it has been dealt (0 before).
    float ThrowPower() const { return _throwPower; }

protected:
    void OnEnter_Dead() override;
    void OnEnter_Hurt() override;
    void OnEnter_Attack() override;
    void StateTransitions() override;
    void StateTick() override;

private:
    void TakeDamage(float damage);
    void BossHit();
    void LightPulse();

    BossFSMDependencies _d;
    Engine::SubscriptionBag _lifetimeDisposables;
    float _attackDelay = 0.f;
    float _throwPower = 0.f;
    bool _thrown = false;
};

} // namespace Game::Boss
