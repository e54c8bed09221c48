// Careful: the springboard's cost may kill the hero; a dead hero does not jump.
#include "game/traps/SpringboardTrap.h"

#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/Transform.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Traps {

// Charges a living hero who enters the trigger and then sends the survivor to the landing point.
// OnTriggerEnter checks the config, both table entries and the landing point before it touches the
// hero, so a contact either applies in full or changes nothing. HintValue reads the same damage
// entry, but leaves out the rage gain.
void SpringboardTrap::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::TrapsConfig>()) {
        Construct(*config);
    }
}

void SpringboardTrap::OnTriggerEnter(Engine::Collider& other) {
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(other.Object());
    if (!hero || !_trapsConfig || hero->IsDead()) {
        return;
    }
    const auto rage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsRage, ETrapType::Springboard, "OtherTrapsRage", *this);
    const auto damage = TrackObjects::Lookup(_trapsConfig->OtherTrapsDamage, ETrapType::Springboard,
                                             "OtherTrapsDamage", *this);
    if (!rage || !damage) {
        return;
    }
    // Checked ahead of the charge, so the hero never pays for a jump that has no destination.
    if (!_finishPosition) {
        Engine::Log::Error("{0}: SpringboardTrap._finishPosition is not set", Object().Name());
        return;
    }
    hero->IncreaseRage(*rage);
    hero->DecreaseExperience(*damage);
    if (!hero->IsDead()) {
        hero->Jump(_finishPosition.Get()->GetTransform().Position());
    }
}

Engine::Vec3 SpringboardTrap::HintPosition() const {
    return GetTransform().Position();
}

float SpringboardTrap::HintHalfWidth() const {
    auto* box = Object().GetComponent<Engine::BoxCollider>();
    // A box 2 wide under a scale of 1.5 gives 1.5; without a box the half width is 1.
    return box ? 0.5f * box->Size().x * GetTransform().LossyScale().x : 1.f;
}

float SpringboardTrap::HintValue(const Hero::IHeroFacade&) const {
    if (!_trapsConfig) {
        return 0.f;
    }
    auto damage = _trapsConfig->OtherTrapsDamage.find(ETrapType::Springboard);
    // A damage of 5 gives -5, raging or not, since the contact charges both alike.
    return damage == _trapsConfig->OtherTrapsDamage.end() ? 0.f : -damage->second;
}

} // namespace Game::Traps
