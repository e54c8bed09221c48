// A collision reporter on a part of a bridge trap's banks: tells its trap each time the hero
// runs into it; the trap decides whether that loses the level.
#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace Game::Consumables {

class ICollederPart {
public:
    virtual ~ICollederPart() = default;
    virtual const Engine::Signal<>& OnPlayerCollision() const = 0;
};

class CollederPart final : public Engine::Component, public ICollederPart {
public:
    template <class V> void Visit(V&) {}

    const Engine::Signal<>& OnPlayerCollision() const override { return _onPlayerCollision; }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    // A bank made a trigger (so the hero falls past it) reports the same way.
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Signal<> _onPlayerCollision;
};

} // namespace Game::Consumables
