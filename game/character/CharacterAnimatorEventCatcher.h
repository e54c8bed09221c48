// Sits on an animated model; the attack animation calls Hit() at the moment the blow lands.
#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace Game::Character {

class CharacterAnimatorEventCatcher final : public Engine::Component {
public:
    Engine::Signal<> OnHit;
    void Hit() { OnHit.Fire(); }
    template <class V> void Visit(V&) {}
};

} // namespace Game::Character
