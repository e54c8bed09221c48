// One smash per wall: the collider goes off at once, and a contact reported in the same step
// finds the wall already smashed.
#include "game/walls/StoneWallTrap.h"

#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/effects/ParticleFX.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Walls {

// Smashes the wall on the hero's contact: charges the hero, swaps the intact wall for the broken
// one, then throws and shrinks the stones. The configuration arrives through Inject and supplies
// the costs, the force and the vanishing time; until it is there a contact has no effect. _smashed
// ties the parts together, as it turns away later contacts and also switches off the hint.
// HintValue is built from the same damage entry and multiplier as the real charge, so the two
// agree.
void StoneWallTrap::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::TrapsConfig>()) {
        Construct(*config);
    }
}

void StoneWallTrap::OnCollisionEnter(const Engine::Collision& collision) {
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(collision);
    if (!hero || _smashed || !_trapsConfig) {
        return;
    }
    // Both table entries are fetched before anything changes. If either is missing the wall stays
    // whole and blocking, and a later contact can try again.
    const auto rage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsRage, ETrapType::StoneWall, "OtherTrapsRage", *this);
    const auto damage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsDamage, ETrapType::StoneWall, "OtherTrapsDamage", *this);
    if (!rage || !damage) {
        return;
    }
    _smashed = true;
    if (_collider) {
        // Goes through all the colliders found on that object, not just the first, because one
        // left enabled would still block the hero.
        for (Engine::Collider* c : _collider.Get()->GetComponents<Engine::Collider>()) {
            c->SetEnabled(false);
        }
    }
    if (_startWall) {
        _startWall.Get()->SetActive(false);
    }
    if (_brokenWall) {
        _brokenWall.Get()->SetActive(true);
    }
    // The rage product is cut to a whole number towards zero: a multiplier of 1.5 and a rage of 5
    // give 7.5, so 7 is added. The damage product below is passed on without such a cast.
    hero->IncreaseRage(int(_trapsConfig->RageMultiplier * float(*rage)));
    hero->DecreaseExperience(_trapsConfig->DamageMultiplier * *damage);

    // The blast starts 2 units behind the hero along z, so stones ahead are pushed onwards. With
    // the hero at z = 10 the centre lies at z = 8, and the radius of 9 reaches to z = 17 straight
    // ahead.
    const Engine::Vec3 centre = hero->Position() + Engine::Vec3(0.f, 0.f, -kExplosionBackOffset);
    auto* tweens = GetServices().Find<Engine::Tweens>();
    for (Engine::ObjectRef& ref : _stones) {
        if (!ref) {
            continue;
        }
        Engine::GameObject* stone = ref.Get();
        if (auto* body = stone->GetComponent<Engine::Rigidbody>()) {
            // The body must stop being kinematic before the push, since a kinematic body doesn't
            // respond to forces.
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
            body->AddExplosionForce(_trapsConfig->ExplodeForce, centre, kExplosionRadius, kUpwardsModifier,
                                    Engine::EForceMode::VelocityChange);
        }
        if (tweens) {
            // The stone shrinks to a tenth rather than to nothing and is switched off at the end.
            // The callback holds a raw pointer to it, which is why the tween is linked to that
            // same stone.
            tweens->Scale(stone->GetTransform(), 0.1f, _trapsConfig->VanishDuration)
                .SetEase(Engine::EEase::OutSine)
                .OnComplete([stone] { stone->SetActive(false); })
                .SetLink(*stone);
        }
    }
    for (Engine::ObjectRef& ref : _effects) {
        // An empty reference and an object without ParticleFX both end up as null here and are
        // passed over.
        if (auto* fx = ref ? ref.Get()->GetComponent<Effects::ParticleFX>() : nullptr) {
            fx->Play(true);
        }
    }
    TrackObjects::LightHapticPulse(*this);
}

// The result is the expected change in experience, hence the minus sign: a multiplier of 2 and a
// damage of 5 give -10. Without a configuration it is -1, so the wall still counts as harmful;
// with a configuration but no StoneWall entry it is 0.
float StoneWallTrap::HintValue(const Hero::IHeroFacade&) const {
    if (!_trapsConfig) {
        return -1.f;
    }
    auto damage = _trapsConfig->OtherTrapsDamage.find(ETrapType::StoneWall);
    return damage == _trapsConfig->OtherTrapsDamage.end() ? 0.f
                                                          : -_trapsConfig->DamageMultiplier * damage->second;
}

} // namespace Game::Walls
