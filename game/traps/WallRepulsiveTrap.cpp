// Careful: the wall's own damage may kill the hero; a dead hero is never stunned back out of
// its death.
#include "game/traps/WallRepulsiveTrap.h"

#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/Transform.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Traps {

// Settles the hero's collision with a wall in one of two ways. A raging hero breaks a destroyable
// wall and gains rage; otherwise the hero gains rage, loses experience and, if still alive, is
// stunned. Construct must have stored the config before contacts count, while the effect spawner
// may be null. HintValue makes the same choice between the two outcomes.
void WallRepulsiveTrap::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::TrapsConfig>()) {
        Construct(*config, scope.TryResolve<Effects::ISlowDownTrapDestroyEffectSpawner>());
    }
}

void WallRepulsiveTrap::Construct(const Configs::TrapsConfig& trapsConfig,
                                  Effects::ISlowDownTrapDestroyEffectSpawner* destroyEffectSpawner) {
    _trapsConfig = &trapsConfig;
    _destroyEffectSpawner = destroyEffectSpawner;
}

void WallRepulsiveTrap::OnCollisionEnter(const Engine::Collision& collision) {
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(collision);
    // Contacts during the stun are ignored, so a hero still touching the wall is not charged
    // again.
    if (!hero || !_trapsConfig || hero->InStun() || hero->IsDead()) {
        return;
    }
    const auto rage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsRage, ETrapType::WallRepulsive, "OtherTrapsRage", *this);
    const auto damage = TrackObjects::Lookup(_trapsConfig->OtherTrapsDamage, ETrapType::WallRepulsive,
                                             "OtherTrapsDamage", *this);
    if (!rage || !damage) {
        return;
    }
    // Both conditions are needed: a raging hero who meets a wall that is not destroyable pays and
    // is stunned like any other.
    if (hero->InRage() && _destroyable) {
        hero->IncreaseRage(*rage);
        if (_destroyEffectSpawner) {
            _destroyEffectSpawner->Spawn(GetTransform().Position(), ESlowDownEffect::LavaBallSmall);
        }
        // The wall is switched off only after the effect has taken its position, and the return
        // skips the damage, the stun and the pulse.
        Object().SetActive(false);
        return;
    }
    hero->IncreaseRage(*rage);
    hero->DecreaseExperience(*damage);
    if (!hero->IsDead()) {
        hero->SetWallStun();
    }
    // Reached on a fatal hit as well, since only the stun depends on the hero being alive.
    TrackObjects::LightHapticPulse(*this);
}

Engine::Vec3 WallRepulsiveTrap::HintPosition() const {
    return GetTransform().Position();
}

float WallRepulsiveTrap::HintHalfWidth() const {
    auto* box = Object().GetComponent<Engine::BoxCollider>();
    return box ? 0.5f * box->Size().x * GetTransform().LossyScale().x : 1.f;
}

float WallRepulsiveTrap::HintValue(const Hero::IHeroFacade& hero) const {
    if (!_trapsConfig) {
        return -1.f;
    }
    if (hero.InRage() && _destroyable) {
        auto rage = _trapsConfig->OtherTrapsRage.find(ETrapType::WallRepulsive);
        return rage == _trapsConfig->OtherTrapsRage.end() ? 0.f : float(rage->second);
    }
    // A damage of 5 gives -15, and a missing entry still gives -10.
    auto damage = _trapsConfig->OtherTrapsDamage.find(ETrapType::WallRepulsive);
    // Being thrown back and stunned costs time on top of the experience.
    return -(damage == _trapsConfig->OtherTrapsDamage.end() ? 0.f : damage->second) - 10.f;
}

} // namespace Game::Traps
