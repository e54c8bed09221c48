// The slow-down trap's hit: the damage and rage of its size class, scaled by the traps'
// multipliers, then the break.
#include "game/traps/SlowDownTrap.h"

#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/Transform.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Traps {

// Settles a collision between the hero and a breakable trap, and estimates its worth beforehand.
// The collaborators come from Initialize or Inject; a hit needs only the config, as the spawner
// and the shared trap state are checked for null. OnCollisionEnter charges the hero, breaks the
// trap and clears the shared flag, while HintValue reads the same tables and multipliers without
// changing anything.
void SlowDownTrap::Initialize(Effects::ISlowDownTrapDestroyEffectSpawner& destroyEffectSpawner,
                              ITrapDataStorage& trapDataStorage, const Configs::TrapsConfig& trapsConfig) {
    _destroyEffectSpawner = &destroyEffectSpawner;
    _trapDataStorage = &trapDataStorage;
    _trapsConfig = &trapsConfig;
}

void SlowDownTrap::Inject(Engine::Scope& scope) {
    _destroyEffectSpawner = scope.TryResolve<Effects::ISlowDownTrapDestroyEffectSpawner>();
    _trapDataStorage = scope.TryResolve<ITrapDataStorage>();
    _trapsConfig = scope.TryResolve<Configs::TrapsConfig>();
}

void SlowDownTrap::OnCollisionEnter(const Engine::Collision& collision) {
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(collision);
    if (!hero || _isActive || !_trapsConfig) {
        return;
    }
    // Raised before any call on the hero, so a further contact arriving while this one is being
    // handled is ignored.
    _isActive = true;
    const auto damage =
        TrackObjects::Lookup(_trapsConfig->SlowDownTrapDamage, _trapSize, "SlowDownTrapDamage", *this);
    const auto rage =
        TrackObjects::Lookup(_trapsConfig->SlowDownTrapRage, _trapSize, "SlowDownTrapRage", *this);
    if (!damage || !rage) {
        // A missing entry leaves the trap whole, and lowering the guard lets a later contact try
        // again.
        _isActive = false;
        return;
    }
    // Rage is tested before this hit adds its own, so the hit that brings the hero into rage still
    // costs experience.
    if (!hero->InRage()) {
        hero->DecreaseExperience(*damage * _trapsConfig->DamageMultiplier);
    }
    // The cast drops the fraction: a rage of 5 with a multiplier of 1.5 is 7.5 and adds 7, whereas
    // HintValue reports 7.5.
    hero->IncreaseRage(int(_trapsConfig->RageMultiplier * float(*rage)));

    TrackObjects::LightHapticPulse(*this);
    if (_destroyEffectSpawner) {
        _destroyEffectSpawner->Spawn(GetTransform().Position(), _effectType);
    }
    Object().SetActive(false);
    if (_trapDataStorage) {
        _trapDataStorage->SetIsSlowDownTrapActive(false);
    }
    // Lowered again so that the trap can take a hit if its object is reactivated.
    _isActive = false;
}

Engine::Vec3 SlowDownTrap::HintPosition() const {
    return GetTransform().Position();
}

float SlowDownTrap::HintHalfWidth() const {
    if (auto* box = Object().GetComponent<Engine::BoxCollider>()) {
        return 0.5f * box->Size().x * GetTransform().LossyScale().x;
    }
    return 1.f;
}

float SlowDownTrap::HintValue(const Hero::IHeroFacade& hero) const {
    if (!_trapsConfig) {
        return -1.f;
    }
    auto damage = _trapsConfig->SlowDownTrapDamage.find(_trapSize);
    auto rage = _trapsConfig->SlowDownTrapRage.find(_trapSize);
    const float rageGain = rage == _trapsConfig->SlowDownTrapRage.end() ? 0.f : float(rage->second);
    if (hero.InRage()) {
        return rageGain * _trapsConfig->RageMultiplier;
    }
    const float loss = damage == _trapsConfig->SlowDownTrapDamage.end() ? 0.f : damage->second;
    // A damage of 4 with a multiplier of 1.5 gives -6; the rage gained by a calm hero is not
    // counted.
    return -loss * _trapsConfig->DamageMultiplier;
}

bool SlowDownTrap::HintActive() const {
    return Object().ActiveInHierarchy();
}

} // namespace Game::Traps
