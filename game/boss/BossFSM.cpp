// Start-up subscriptions, enter actions, the attack rhythm and the final blow of the boss.
#include "game/boss/BossFSM.h"

#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/platform/Haptics.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/boss/IBossDataStorage.h"
#include "game/boss/IBossView.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/configs/FinishesConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"

#include <algorithm>

namespace Game::Boss {

// Drives the boss's fight from two sources: the signals wired up in Initialize, and a countdown
// that StateTick runs down and StateTransitions turns into a strike. A strike passes through
// Attack to WaitHit and returns to FightIdle when the model's hit signal arrives. The hero's
// damage lowers the shared health value, and the blow that empties it has the view throw the rag
// doll; Dead is entered only when the view reports that throw. Two chained timers then blink the
// plane and win the level. Subscriptions and timers share one bag, which Dispose clears.
BossFSM::BossFSM(BossFSMDependencies dependencies) : _d(std::move(dependencies)) {}

void BossFSM::Initialize() {
    // BossAttackSpeed is used as a delay, so a larger value means slower strikes. The first strike
    // waits for the full delay too.
    _attackDelay = _d.finishesConfig.BossAttackSpeed;
    _lifetimeDisposables += _d.bossView.OnHeroDetected().Subscribe([this] {
        // Only an idle boss starts the battle, so a repeated trigger during the fight changes
        // nothing.
        if (State() == EBossState::Idle) {
            // The frame helps whoever wants a picture of the fight (--screenshot-frame).
            Engine::Log::Info("Boss {0}: the hero is here, the battle starts (frame {1})",
                              Engine::ToString(_d.bossView.BossType()), _d.time.FrameCount());
            _d.levelEvents.OnBattleStarted.Fire();
            Enter(EBossState::FightIdle);
        }
    });
    _lifetimeDisposables += _d.bossView.OnRagdollThrow().Subscribe([this] {
        if (State() != EBossState::Dead) {
            Engine::Log::Info("Boss {0}: thrown with {1} (frame {2})",
                              Engine::ToString(_d.bossView.BossType()), _throwPower, _d.time.FrameCount());
            Enter(EBossState::Dead);
            _lifetimeDisposables +=
                _d.timers.After(_d.finishesConfig.FlyTime, [this] { _d.bossView.Stop(); });
        }
    });
    // Winning and losing both come through here. In Idle the boss neither counts down nor takes
    // damage.
    _lifetimeDisposables += _d.levelEvents.OnLevelEnded.Subscribe([this](bool) {
        if (State() != EBossState::Idle) {
            Enter(EBossState::Idle);
        }
    });
    _lifetimeDisposables += _d.heroFacade.OnDealtEnemyDamage().Subscribe([this](int damage) {
        if (State() != EBossState::Idle) {
            TakeDamage(float(damage));
        }
    });
    // A hit moment outside WaitHit is dropped. If the hero hurts the boss in mid-strike, the
    // machine has left WaitHit and that strike does no damage.
    _lifetimeDisposables += _d.eventCatcherHit.Subscribe([this] {
        if (State() == EBossState::WaitHit) {
            BossHit();
        }
    });
}

void BossFSM::Dispose() {
    _lifetimeDisposables.Clear();
}

void BossFSM::StateTransitions() {
    if (State() == EBossState::FightIdle && _attackDelay <= 0.f) {
        // The countdown restarts from the full delay and drops any overshoot: with a delay of 2
        // and a countdown at -0.01, the next one starts at 2, not at 1.99. Being hurt does not
        // refill it.
        _attackDelay = _d.finishesConfig.BossAttackSpeed;
        Enter(EBossState::Attack);
    }
}

void BossFSM::StateTick() {
    // Only a boss standing ready counts down: the time it spends striking or hurt is not counted.
    if (State() == EBossState::FightIdle) {
        _attackDelay -= _d.time.DeltaTime();
    }
}

void BossFSM::OnEnter_Attack() {
    _d.bossView.PlayAttack();
    // WaitHit is entered only if nothing set off by PlayAttack has already moved the machine on;
    // otherwise that newer state would be overwritten.
    if (State() == EBossState::Attack) {
        Enter(EBossState::WaitHit);
    }
}

void BossFSM::OnEnter_Hurt() {
    _d.bossView.PlayReceiveDamage(false);
    // Hurt is only a pass-through: the boss is ready again at once, while the animation may still
    // be playing.
    Enter(EBossState::FightIdle);
}

void BossFSM::OnEnter_Dead() {
    if (_d.vcamera) {
        _d.vcamera->ActivateCamera(EVirtualCamera::Boss);
    }
    // Timed from the throw, not from the blow: the flight and the blinking plane are the show.
    _lifetimeDisposables += _d.timers.After(_d.finishesConfig.TimeToWinOnBossDeath, [this] {
        if (_d.setPlaneBlink) {
            _d.setPlaneBlink(1.f);
        }
        // The second timer starts when the first one ends, so the times add up: with 3 and 2
        // seconds the win comes 5 seconds after Dead is entered.
        _lifetimeDisposables += _d.timers.After(float(_d.finishesConfig.TimeInBlinking), [this] {
            _d.levelEvents.EndLevel(true);
            // None is the resting state after a win. Idle would accept the hero's trigger again
            // and start another battle.
            if (State() != EBossState::None) {
                Enter(EBossState::None);
            }
        });
    });
}

void BossFSM::BossHit() {
    _d.heroFacade.TakeDamage(_d.finishesConfig.BossDamage);
    // A lethal blow has ended the level, which put the boss back in Idle.
    if (State() == EBossState::WaitHit) {
        Enter(EBossState::FightIdle);
    }
    LightPulse();
}

void BossFSM::TakeDamage(float damage) {
    auto& health = _d.bossDataStorage.HealthPoints();
    // The damage is capped at the points left, so health stops at exactly zero: 30 damage on 20
    // points leaves 0.
    health = health.Value() - std::min(damage, health.Value());
    if (health.Value() > 0.f) {
        Enter(EBossState::Hurt);
    } else if (State() != EBossState::Dead && !_thrown) {
        // A blow landing between the final one and the throw event must not throw the rag doll
        // a second time.
        _thrown = true;
        _d.bossView.PlayReceiveDamage(true);
        // The power is stored before the view is called, because the view may fire the throw event
        // within that call, and the handler logs this value.
        _throwPower = ClampPower(
            CalcPower(_d.finishesConfig.BossMinFinalBlowPower, _d.finishesConfig.BossMaxFinalBlowPower));
        _d.bossView.PlayDeathAnimation(_throwPower);
    }
    LightPulse();
}

// With min 100, max 300, battle power 50 and MaxLightningPercent 40, the middle factor is 1.2. If
// the damage and evolution terms add up to 0.5, the result is 200 * 1.2 * 0.5 + 100 = 220. Nothing
// holds that sum below 1, so the result can pass max; ClampPower sets the real limit.
float BossFSM::CalcPower(float min, float max) const {
    const auto& c = _d.finishesConfig;
    const float battlePower = _d.heroDataStorage.BattlePower().Value();
    const float heroDamage = float(_d.heroDataStorage.HeroDamage().Value());
    const float evolution = float(_d.heroDataStorage.EvolutionNumber().Value());
    return (max - min) * (1.f + battlePower / 100.f * c.MaxLightningPercent / 100.f) *
               (c.BossHeroDamageMultiplier * heroDamage + c.BossEvolutionBonusMultiplier * evolution) +
           min;
}

float BossFSM::PowerCap(EBossType type) {
    switch (type) {
    case EBossType::Raptormon:
        return 2000.f;
    case EBossType::Anchilosauro:
        return 3000.f;
    case EBossType::Stegomon:
        return 1660.f;
    case EBossType::Triceramon:
        return 4000.f;
    case EBossType::Tyranomon:
        return 2800.f;
    case EBossType::None:
        break;
    }
    // Reached by None and by a kind with no case above.
    return DefaultUltimatePower;
}

float BossFSM::ClampPower(float power) const {
    // The lower bound matters because the view pushes along its negated forward axis: a negative
    // power would throw the boss towards its front. A power of 3500 becomes 1660 for Stegomon and
    // stays 3500 for Triceramon.
    return std::clamp(power, 0.f, PowerCap(_d.bossView.BossType()));
}

void BossFSM::LightPulse() {
    if (_d.haptics) {
        _d.haptics->LightPulse();
    }
}

} // namespace Game::Boss
