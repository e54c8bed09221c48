// The hero's state machine and its timed conditions: rage, the pause between attacks, the
// overclocking time and the fall of battle power.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/character/IChatacterAnimator.h"
#include "game/configs/FinishesConfig.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/HeroConfig.h"
#include "game/configs/TimingsConfig.h"
#include "game/configs/TrapsConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/HeroFSMBase.h"
#include "game/hero/IHeroBuilder.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroMovementController.h"
#include "game/hero/IHeroView.h"
#include "game/input/IInputState.h"
#include "game/remote/IRemoteConfigsManager.h"

#include <functional>

namespace Game::Hero {

// Offers the hero's state and timed conditions to the rest of the game: others call Enter or
// SetRageState, watch InRageState and listen to the two signals. The dependencies are held mostly
// as references, so the objects behind them must outlive the machine. Initialize has to run before
// any event can move the hero, and Dispose ends the subscriptions, whose handlers capture this
// object.
struct HeroFSMDependencies {
    Character::IChatacterAnimator& heroAnimator;
    IHeroView& heroView;
    Core::LevelEvents& levelEvents;
    IHeroDataStorage& heroDataStorage;
    const Configs::GameplayConfig& gameplayConfig;
    const Configs::HeroConfig& heroConfig;
    Input::IInputState& inputState;
    const Configs::TimingsConfig& timingsConfig;
    IHeroBuilder& heroBuilder;
    const Configs::FinishesConfig& finishesConfig;
    const Configs::TrapsConfig& trapsConfig;
    // Asked for when first needed: the movement controller itself depends on this machine.
    std::function<IHeroMovementController&()> heroMovementController;
    Remote::IRemoteConfigsManager& remoteConfigsManager;
    Engine::Time& time;
    Engine::Timers& timers;
};

class HeroFSM final : public HeroFSMBase,
                      public Engine::IInitializable,
                      public Engine::IDisposable,
                      public Engine::ITickable {
public:
    explicit HeroFSM(HeroFSMDependencies dependencies);

    Engine::ObservableValue<bool> InRageState{false};
    // Carries true when the player ended the overclocking in time and false when the time ran out.
    Engine::Signal<bool> OnOverclockingEnded;
    // Carries the hero's damage value and fires once for each accepted hit.
    Engine::Signal<int> OnDealtEnemyDamage;

    void Initialize() override;
    void Dispose() override;
    void Tick() override { HeroFSMBase::Tick(); }

    // Dead and Win end the level: once in either, other entries are ignored.
    void Enter(EHeroState state) override;
    // A request to start is ignored while rage is off remotely; a request to stop is carried out
    // regardless.
    void SetRageState(bool state);

    // Means the time left only while InRageState is true.
    float RageStateDuration() const { return _rageStateDuration; }
    float AttackDelay() const { return _attackDelay; }
    float TimeInOverclocking() const { return _timeInOverclocking.Value(); }

protected:
    void OnEnter_Idle() override;
    void OnEnter_Evolve() override;
    void OnEnter_Dead() override;
    void OnEnter_Win() override;
    void OnEnter_Attack() override;
    void OnEnter_Overclocking() override;
    void OnEnter_WallStun() override;
    void StateTick() override;

private:
    void OnRagePoints(int value);
    void OnHit();
    void EndOverclocking(bool success);

    HeroFSMDependencies _d;
    Engine::SubscriptionBag _lifetimeDisposables;
    // Kept apart from the bag because it is replaced with each skin and released on a win, while
    // the others last until Dispose.
    Engine::Subscription _currentSkinSubscriber;
    float _rageStateDuration = 0.f;
    // Zero or less means that the next attack may start.
    float _attackDelay = 0.f;
    // Observable so that running out can end the overclocking through a subscription.
    Engine::ObservableValue<float> _timeInOverclocking{0.f};
    // Stays true once the battle has begun; attack presses before that are ignored.
    bool _battleStarted = false;
};

} // namespace Game::Hero
