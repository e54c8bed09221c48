#include "game/devolution/DevolutionElement.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/hero/IHeroFacade.h"
#include "game/score/MultiplierLabel.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Devolution {

void DevolutionElement::SetValue(float value) {
    Score::SetMultiplierLabel(_valueText, value);
}

void DevolutionElement::OnTriggerEnter(Engine::Collider& other) {
    // The hero's body only: its fight trigger reaches ahead of it and would cross the first plate
    // before the hero has crossed the finish line (and so before it is on its way back).
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(other.Object());
    if (!hero) {
        return;
    }
    _onMultiplierTrigger.Fire(_order);
    // All of the stage's experience and one point more: the falling-back strategy of the
    // devolution finish turns a negative health into the previous stage.
    hero->DecreaseExperience(hero->GetCurrentStageHealth() + 1.f);
}

} // namespace Game::Devolution
