// Feeding the hero once, then hiding the meal.
#include "game/hero/HeroTestFood.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/hero/HeroFacade.h"

namespace Game::Hero {

IHeroFacade* HeroTestFood::HeroOf(Engine::Collider& other) {
    for (Engine::Transform* t = &other.GetTransform(); t; t = t->Parent()) {
        Engine::GameObject& object = t->Object();
        if (object.CompareTag("Player")) {
            return object.GetComponent<HeroFacade>();
        }
    }
    return nullptr;
}

void HeroTestFood::OnTriggerEnter(Engine::Collider& other) {
    // Two contacts in one step (a capsule touching twice) must not feed twice.
    if (_eaten) {
        return;
    }
    IHeroFacade* hero = HeroOf(other);
    if (!hero) {
        return;
    }
    _eaten = true;
    hero->ConsumeItem(_rage, _health);
    Object().SetActive(false);
}

} // namespace Game::Hero
