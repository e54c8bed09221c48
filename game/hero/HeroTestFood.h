// A meal for test levels made before the track's own food exists: the hero's touch feeds it
// the designer's health and rage through the facade, and the meal disappears.
#pragma once

#include "engine/scene/Component.h"

namespace Game::Hero {

class IHeroFacade;

class HeroTestFood final : public Engine::Component {
public:
    template <class V> void Visit(V& v) {
        v("_health", _health);
        v("_rage", _rage, {.min = 0});
    }

    // The facade of the object the collider belongs to (the collider may sit on a child of
    // the hero); nullptr for anything that is not the hero.
    static IHeroFacade* HeroOf(Engine::Collider& other);

    bool Eaten() const { return _eaten; }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    int _health = 10;
    int _rage = 0;
    bool _eaten = false;
};

} // namespace Game::Hero
