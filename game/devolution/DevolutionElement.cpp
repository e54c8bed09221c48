#include "game/devolution/DevolutionElement.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/hero/IHeroFacade.h"
#include "game/score/MultiplierLabel.h"

namespace Game::Devolution {

void DevolutionElement::SetValue(float value) {
    Score::SetMultiplierLabel(_valueText, value);
}

void DevolutionElement::OnTriggerEnter(Engine::Collider& other) {
    Hero::IHeroFacade* hero = other.Object().GetComponentInParent<Hero::IHeroFacade>();
    if (!hero) {
        return;
    }
    _onMultiplierTrigger.Fire(_order);
    // All of the stage's experience and one point more: the falling-back strategy of the
    // devolution finish turns a negative health into the previous stage.
    hero->DecreaseExperience(hero->GetCurrentStageHealth() + 1.f);
}

} // namespace Game::Devolution
