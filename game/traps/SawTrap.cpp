// Travel and spin are endless tweens started on the first frame; each end of travel reverses
// the spin and turns the sparks round to trail the blade.
#include "game/traps/SawTrap.h"

#include "engine/di/Scope.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/effects/ParticleFX.h"
#include "game/trackobjects/TrackContact.h"

#include <glm/gtc/quaternion.hpp>

namespace Game::Traps {

// Moves and spins a saw with looping tweens and settles its contacts with the hero. Start builds
// one tween for the travel and one for the disc; each finished leg of travel calls
// OnTravelLegEnded, which keeps the direction flag, the spin and the effects container in step.
// OnTriggerEnter is independent of that motion and needs only the config stored by Construct: a
// raging hero breaks the saw, another one pays.
void SawTrap::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::TrapsConfig>()) {
        Construct(*config, scope.TryResolve<Effects::ISlowDownTrapDestroyEffectSpawner>());
    }
}

void SawTrap::Construct(const Configs::TrapsConfig& trapsConfig,
                        Effects::ISlowDownTrapDestroyEffectSpawner* destroyEffectSpawner) {
    _trapsConfig = &trapsConfig;
    _destroyEffectSpawner = destroyEffectSpawner;
}

void SawTrap::Start() {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens) {
        return;
    }
    if (_saw && _sawMoveTarget) {
        _tween =
            tweens->Move(_saw.Get()->GetTransform(), _sawMoveTarget.Get()->GetTransform().Position(), 3.f)
                .SetEase(Engine::EEase::Linear)
                .SetLoops(-1, Engine::ELoopType::Yoyo)
                .OnStepComplete([this] { OnTravelLegEnded(); })
                .SetLink(Object());
    }
    if (_sawDisc) {
        Engine::Transform& disc = _sawDisc.Get()->GetTransform();
        // The starting rotation is kept and every step is computed from it, so the disc keeps its
        // authored tilt and rounding errors don't build up over endless turns.
        const Engine::Quat rest = disc.LocalRotation();
        Engine::Transform* discPtr = &disc;
        // The loop restarts without a visible jump because -360 and 0 degrees are the same pose.
        // The callback holds a raw pointer to the disc's transform, hence the link to the disc's
        // object instead of this one.
        _discTween =
            tweens
                ->Value(0.f, -360.f, 1.f,
                        [discPtr, rest](float degrees) {
                            discPtr->SetLocalRotation(
                                rest * glm::angleAxis(glm::radians(degrees), Engine::Vec3(1.f, 0.f, 0.f)));
                        })
                .SetEase(Engine::EEase::Linear)
                .SetLoops(-1, Engine::ELoopType::Restart)
                .SetLink(*_sawDisc.Get());
    }
}

void SawTrap::OnTravelLegEnded() {
    // The direction before the flip decides the spin: the first leg ends with true, so the disc
    // plays backwards; the second ends with false, so it plays forward again.
    const bool wasForward = _isForwardMove;
    _isForwardMove = !_isForwardMove;
    if (wasForward) {
        _discTween.PlayBackwards();
    } else {
        _discTween.PlayForward();
    }
    if (_effectsContainer) {
        Engine::Transform& t = _effectsContainer.Get()->GetTransform();
        // The half turn is applied on top of the current rotation, so two legs add up to 360
        // degrees and restore the starting direction.
        t.SetLocalRotation(t.LocalRotation() *
                           glm::angleAxis(glm::radians(180.f), Engine::Vec3(0.f, 1.f, 0.f)));
    }
}

void SawTrap::OnDestroy() {
    // The travel tween's step callback captures this component, so it must not outlive it.
    _tween.Kill();
    _discTween.Kill();
}

void SawTrap::OnTriggerEnter(Engine::Collider& other) {
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(other.Object());
    if (!hero || !_trapsConfig) {
        return;
    }
    const auto rage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsRage, ETrapType::Saw, "OtherTrapsRage", *this);
    const auto damage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsDamage, ETrapType::Saw, "OtherTrapsDamage", *this);
    // Both entries are required before anything changes, so an incomplete table neither charges
    // the hero nor breaks the saw.
    if (!rage || !damage) {
        return;
    }
    // Tested before the damage check below, so a saw with 0 damage can still be smashed by a
    // raging hero.
    if (hero->InRage()) {
        hero->IncreaseRage(*rage);
        if (_destroyEffectSpawner) {
            const Engine::Vec3 at = _saw ? _saw.Get()->GetTransform().Position() : GetTransform().Position();
            _destroyEffectSpawner->Spawn(at, ESlowDownEffect::Saw);
        }
        Object().SetActive(false);
        return;
    }
    // Without damage the contact has no effect at all: the rage gain, the damage effect and the
    // pulse are skipped too.
    if (*damage <= 0.f) {
        return;
    }
    hero->IncreaseRage(*rage);
    hero->DecreaseExperience(*damage);
    if (_damageEffect) {
        if (auto* fx = _damageEffect.Get()->GetComponent<Effects::ParticleFX>()) {
            fx->Play(true);
        }
    }
    TrackObjects::LightHapticPulse(*this);
}

Engine::Vec3 SawTrap::HintPosition() const {
    return _saw ? _saw.Get()->GetTransform().Position() : GetTransform().Position();
}

float SawTrap::HintValue(const Hero::IHeroFacade& hero) const {
    if (!_trapsConfig) {
        return -1.f;
    }
    auto rage = _trapsConfig->OtherTrapsRage.find(ETrapType::Saw);
    auto damage = _trapsConfig->OtherTrapsDamage.find(ETrapType::Saw);
    if (hero.InRage()) {
        return rage == _trapsConfig->OtherTrapsRage.end() ? 0.f : float(rage->second);
    }
    // Clamped to match the contact, which ignores damage of 0 or less: 5 gives -5, while a
    // negative entry gives 0.
    return damage == _trapsConfig->OtherTrapsDamage.end() ? 0.f : -std::max(0.f, damage->second);
}

} // namespace Game::Traps
