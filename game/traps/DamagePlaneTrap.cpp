// The countdown runs on frame time while the hero is inside; the first hit lands on the first
// frame inside a fresh plane.
#include "game/traps/DamagePlaneTrap.h"

#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Traps {

// Charges the hero over time from trigger contacts. Entering stores the hero and arms the plane,
// Update runs the delay down and calls Hit once it is used up, and Hit reloads the delay, charges
// the hero and may disarm the plane until the next entry. Update needs the config that Construct
// stores, while the effect spawner may be null.
void DamagePlaneTrap::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::TrapsConfig>()) {
        Construct(*config, scope.TryResolve<Effects::IDamagePlaneTrapEffectSpawner>());
    }
}

void DamagePlaneTrap::Construct(const Configs::TrapsConfig& trapsConfig,
                                Effects::IDamagePlaneTrapEffectSpawner* effectSpawner) {
    _trapsConfig = &trapsConfig;
    _effectSpawner = effectSpawner;
}

void DamagePlaneTrap::OnTriggerEnter(Engine::Collider& other) {
    if (Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(other.Object())) {
        _hero = hero;
        _isActive = true;
    }
}

void DamagePlaneTrap::OnTriggerExit(Engine::Collider& other) {
    if (TrackObjects::PlayerFacade(other.Object())) {
        _hero = nullptr;
        _isActive = false;
    }
}

void DamagePlaneTrap::Update() {
    if (!_isActive || !_hero || !_trapsConfig) {
        return;
    }
    // The remainder survives leaving the plane: a hero who steps out with 0.3 s left and comes
    // back is hit 0.3 s after returning.
    _dealtDamageDelay -= GetServices().Get<Engine::Time>().DeltaTime();
    if (_dealtDamageDelay > 0.f) {
        return;
    }
    Hit();
}

void DamagePlaneTrap::Hit() {
    const auto rage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsRage, ETrapType::DamagePlane, "OtherTrapsRage", *this);
    const auto damage = TrackObjects::Lookup(_trapsConfig->OtherTrapsDamage, ETrapType::DamagePlane,
                                             "OtherTrapsDamage", *this);
    if (!rage || !damage) {
        _isActive = false; // reported once; the plane stays harmless rather than log every frame
        return;
    }
    // Set rather than added, so overshoot is dropped: a countdown that ended at -0.01 still
    // restarts from the full delay.
    _dealtDamageDelay = _trapsConfig->DamagePlaneHitDelay;
    _hero->IncreaseRage(*rage);
    if (!_hero->InRage()) {
        _hero->DecreaseExperience(*damage);
    }
    // The killing hit returns before the pulse and the splash, and the plane stays disarmed until
    // a hero enters again.
    if (_hero->IsDead()) {
        _isActive = false;
        return;
    }
    TrackObjects::LightHapticPulse(*this);
    if (_effectSpawner) {
        const Engine::Vec3 at = _hero->Position();
        // The hero gives x and z but the plane gives the height, so the splash stays level with
        // the plane whatever the hero's own height.
        _effectSpawner->Spawn({at.x, GetTransform().Position().y, at.z}, _type);
    }
}

Engine::Vec3 DamagePlaneTrap::HintPosition() const {
    auto* box = Object().GetComponent<Engine::BoxCollider>();
    return GetTransform().Position() + (box ? box->Center() : Engine::Vec3(0.f));
}

float DamagePlaneTrap::HintHalfWidth() const {
    auto* box = Object().GetComponent<Engine::BoxCollider>();
    // A box 4 wide under a scale of 1.5 gives 3; without a box the half width is 1.
    return box ? 0.5f * box->Size().x * GetTransform().LossyScale().x : 1.f;
}

float DamagePlaneTrap::HintValue(const Hero::IHeroFacade& hero) const {
    if (!_trapsConfig) {
        return -1.f;
    }
    auto damage = _trapsConfig->OtherTrapsDamage.find(ETrapType::DamagePlane);
    // A raging hero loses no experience here, so the plane counts as free; otherwise a damage of 5
    // gives -15.
    if (hero.InRage() || damage == _trapsConfig->OtherTrapsDamage.end()) {
        return 0.f;
    }
    // Crossing it usually takes a few hits.
    return -3.f * damage->second;
}

} // namespace Game::Traps
