// Enter actions, start-up subscriptions and per-frame timers of the hero's state machine.
#include "game/hero/HeroFSM.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Game::Hero {

using Character::ECharacterAnimation;

namespace {
// Drives the hero's states from level events, input buttons, the skin's hit signal and observable
// values, all wired up in Initialize. An attack runs from a button press through Attack to
// WaitHit, and the skin's hit then brings it to OnHit and Idle. StateTick counts down rage, attack
// delay, overclocking time and battle power; some of these writes come back through the
// subscriptions and cause the next transition. Several enter actions call Enter themselves, so a
// state such as Evolve or Attack passes straight on to the next.
float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
} // namespace

HeroFSM::HeroFSM(HeroFSMDependencies dependencies) : _d(std::move(dependencies)) {}

void HeroFSM::Enter(EHeroState state) {
    const EHeroState current = State();
    // Only a different state is dropped here; a repeated Dead or Win still goes on to the base
    // class.
    if ((current == EHeroState::Dead || current == EHeroState::Win) && state != current) {
        // A trap or a late contact may still ask for a stun or a jump after the level ended.
        Engine::Log::Debug("Hero: {0} ignored, the hero is in {1}", Engine::ToString(state),
                           Engine::ToString(current));
        return;
    }
    HeroFSMBase::Enter(state);
}

void HeroFSM::Initialize() {
    auto& events = _d.levelEvents;
    auto& data = _d.heroDataStorage;
    _lifetimeDisposables += events.OnLevelStarted.Subscribe([this] { Enter(EHeroState::Move); });
    _lifetimeDisposables += events.OnLevelEnded.Subscribe([this](bool won) {
        if (!won && State() != EHeroState::Dead) {
            Enter(EHeroState::Dead);
        }
    });
    _lifetimeDisposables += events.OnLevelEnded.Subscribe([this](bool won) {
        if (won && State() != EHeroState::Win) {
            _currentSkinSubscriber.Release();
            Enter(EHeroState::Win);
        }
    });
    _lifetimeDisposables += events.OnBattleStarted.Subscribe([this] { _battleStarted = true; });
    _lifetimeDisposables += data.RagePoints().Subscribe([this](int v) {
        // OnRagePoints and SetRageState reset the points to 0, and that write arrives here again;
        // the check keeps it from being taken for a pickup.
        if (v > 0) {
            OnRagePoints(v);
        }
    });
    if (const auto* attack = _d.inputState.Button(EInputAction::Attack)) {
        _lifetimeDisposables += attack->SubscribeToChanges([this](bool pressed) {
            // Any state but Attack and Dead once the delay is over, so a strike whose hit never
            // came is not stuck. Not before the battle: the hit ends in Idle, and a hero running
            // the track would stop there for good.
            const EHeroState state = State();
            if (pressed && _battleStarted && state != EHeroState::Attack && state != EHeroState::Dead &&
                _attackDelay <= 0.f) {
                Enter(EHeroState::Attack);
            }
        });
    }
    // The hit subscription follows the current skin: the old one is released first, so a replaced
    // skin can no longer land a hit, and a null skin leaves none.
    _lifetimeDisposables += _d.heroBuilder.Current().Subscribe([this](IHeroSkin* skin) {
        _currentSkinSubscriber.Release();
        if (skin) {
            _currentSkinSubscriber = skin->OnHit().Subscribe([this] {
                // A hit counts only while a strike is waiting for it, so one strike cannot deal
                // damage twice.
                if (State() == EHeroState::WaitHit) {
                    OnHit();
                }
            });
        }
    });
    _lifetimeDisposables += data.BattleHealthPoints().Subscribe([this](float v) {
        if (v <= 0.f && State() != EHeroState::Dead) {
            _d.levelEvents.EndLevel(false);
        }
    });
    _lifetimeDisposables += data.BattleHealthPoints().Subscribe([this](float v) {
        if (IHeroSkin* skin = _d.heroBuilder.Current().Value()) {
            skin->PlayHurtEffect();
        }
        // With no health left the Hurt animation is held back, so it does not play over Die; the
        // skin's hurt effect above has no such condition.
        if (v > 0.f && State() != EHeroState::Dead) {
            _d.heroAnimator.Play(ECharacterAnimation::Hurt);
        }
    });
    if (const auto* down = _d.inputState.Button(EInputAction::Down)) {
        _lifetimeDisposables += down->SubscribeToChanges([this](bool pressed) {
            // Pressing Down in time is the successful end; the countdown handler below reports the
            // failed one.
            if (pressed && State() == EHeroState::Overclocking && _timeInOverclocking.Value() > 0.f) {
                EndOverclocking(true);
            }
        });
    }
    _lifetimeDisposables += _timeInOverclocking.SubscribeToChanges([this](float left) {
        // After a successful end the countdown still runs on in StateTick. The state check keeps
        // its reaching zero from reporting a second, failed end.
        if (left <= 0.f && State() == EHeroState::Overclocking) {
            EndOverclocking(false);
        }
    });
}

void HeroFSM::Dispose() {
    _currentSkinSubscriber.Release();
    _lifetimeDisposables.Clear();
}

// Works in two modes. Outside rage the value is the running total: with a threshold of 100, a
// total of 40 shows a rate of 0.4, and 100 starts the rage. During rage the points buy time
// instead: with a multiplier of 0.1, 20 points add 2 seconds, so 3 seconds left of a full 4 become
// 4, not 5.
void HeroFSM::OnRagePoints(int value) {
    auto& data = _d.heroDataStorage;
    const int threshold = _d.gameplayConfig.RageAmountToEnrage;
    if (!InRageState.Value()) {
        data.RageRate() = Clamp01(float(value) / float(threshold));
        if (value >= threshold) {
            SetRageState(true);
        }
        return;
    }
    const float full = data.HeroRageDuration();
    _rageStateDuration =
        std::min(_rageStateDuration + _d.gameplayConfig.RageToDurationMultiplier * float(value), full);
    // Points turned into time are cleared, so the next value holds only what was picked up since.
    data.RagePoints() = 0;
    data.RageRate() = full > 0.f ? Clamp01(_rageStateDuration / full) : 0.f;
}

void HeroFSM::SetRageState(bool state) {
    // With rage off remotely no rage may start, but one already running must still be able
    // to end.
    if (state && !_d.remoteConfigsManager.IsRageActivated()) {
        return;
    }
    auto& data = _d.heroDataStorage;
    InRageState = state;
    if (IHeroSkin* skin = _d.heroBuilder.Current().Value()) {
        skin->SetRageEffectActive(state);
    }
    data.RagePoints() = 0;
    // A new rage starts with its full time. The value is set on the way out too, but StateTick
    // counts it down only during rage.
    _rageStateDuration = data.HeroRageDuration();
    if (!state) {
        data.RageRate() = 0.f;
    }
}

void HeroFSM::OnHit() {
    auto& data = _d.heroDataStorage;
    const float defaultDamage = float(_d.heroConfig.DefaultDamage);
    // The gain scales with the hero's damage: at 20 per attack and a default damage of 10, a
    // damage of 15 gives 30. A default of zero or less would make the ratio meaningless, so the
    // plain gain is used.
    const float perAttack = defaultDamage > 0.f ? _d.finishesConfig.BattlePowerPerAttack *
                                                      (float(data.HeroDamage().Value()) / defaultDamage)
                                                : _d.finishesConfig.BattlePowerPerAttack;
    const float power = data.BattlePower().Value();
    // Battle power stops at 100: at 85, a gain of 30 is cut to 15.
    data.BattlePower() = power + std::min(perAttack, 100.f - power);
    // Listeners run while the state is still WaitHit. If one of them brings the machine to Dead or
    // Win, Enter drops the Idle below.
    OnDealtEnemyDamage.Fire(data.HeroDamage().Value());
    Enter(EHeroState::Idle);
}

void HeroFSM::EndOverclocking(bool success) {
    _d.heroView.PlayOverclockingEndedEffect();
    OnOverclockingEnded.Fire(success);
    Enter(EHeroState::Move);
}

void HeroFSM::OnEnter_Idle() {
    _d.heroAnimator.Play(ECharacterAnimation::Idle);
}

void HeroFSM::OnEnter_Evolve() {
    _d.heroView.PlayEvolveEffect();
    _d.heroDataStorage.OnEvolved().Fire();
    Enter(EHeroState::Move);
    // The rage effect belongs to a skin object, not to the hero, so it is switched on again for
    // whichever skin is current after the evolution.
    if (InRageState.Value()) {
        if (IHeroSkin* skin = _d.heroBuilder.Current().Value()) {
            skin->SetRageEffectActive(true);
        }
    }
}

void HeroFSM::OnEnter_Dead() {
    _d.heroAnimator.Play(ECharacterAnimation::Die);
    _d.heroMovementController().ResetParams();
}

void HeroFSM::OnEnter_Win() {
    // The roar's timer is kept in the bag so that Dispose also drops one that is still waiting.
    _lifetimeDisposables += _d.timers.After(_d.timingsConfig.HeroWinRoarDelay,
                                            [this] { _d.heroAnimator.Play(ECharacterAnimation::Win); });
    if (IHeroSkin* skin = _d.heroBuilder.Current().Value()) {
        skin->SetRageEffectActive(false);
    }
}

void HeroFSM::OnEnter_Attack() {
    // Counted from the start of the strike, not from its hit, so a strike that never lands still
    // frees the next one.
    _attackDelay = _d.finishesConfig.AttackDelay;
    _d.heroAnimator.Play(ECharacterAnimation::Attack);
    Enter(EHeroState::WaitHit);
}

void HeroFSM::OnEnter_Overclocking() {
    _timeInOverclocking = _d.finishesConfig.MaxTimeInOverclocking;
    _d.time.SetTimeScale(_d.finishesConfig.TimeScaleInOverclocking);
    SetRageState(false);
}

void HeroFSM::OnEnter_WallStun() {
    _d.heroMovementController().AddForceZ(-_d.trapsConfig.WallRepulsiveForce);
}

void HeroFSM::StateTick() {
    auto& data = _d.heroDataStorage;
    const float dt = _d.time.DeltaTime();
    if (InRageState.Value()) {
        _rageStateDuration -= dt;
        // Read again on each tick, so a duration that changes during rage is reflected in the rate
        // at once.
        const float full = data.HeroRageDuration();
        data.RageRate() = full > 0.f ? Clamp01(_rageStateDuration / full) : 0.f;
        if (_rageStateDuration <= 0.f) {
            SetRageState(false);
        }
    }
    if (_attackDelay > 0.f) {
        _attackDelay -= dt;
    }
    if (_timeInOverclocking.Value() > 0.f) {
        // Real seconds although the game runs slowed down. At time scale 0 (an advertisement,
        // the developer menu) the game is paused and so is the countdown: dividing would give
        // 0/0 and the overclocking would never end.
        const float scale = _d.time.TimeScale();
        if (scale > 0.f) {
            // At a time scale of 0.2, a step of 0.01 takes off 0.05 seconds. The assignment
            // notifies the handler in Initialize, which ends the overclocking at zero.
            _timeInOverclocking = _timeInOverclocking.Value() - dt / scale;
        }
    }
    if (data.BattlePower().Value() > 0.f) {
        data.BattlePower() = data.BattlePower().Value() - _d.finishesConfig.BattlePowerDecreaseSpeed * dt;
    }
}

} // namespace Game::Hero
