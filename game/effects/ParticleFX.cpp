// Plays the listed particle systems as one effect.
#include "game/effects/ParticleFX.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Game::Effects {

// Treats several particle systems as one: playing, stopping and measuring each gather the systems
// afresh, so a change to the list counts from the next call.
std::vector<Engine::ParticleSystem*> ParticleFX::Systems() const {
    std::vector<Engine::ParticleSystem*> systems;
    if (_particleSystem.empty()) {
        return Object().GetComponents<Engine::ParticleSystem>(); // children play with them
    }
    for (const Engine::ObjectRef& ref : _particleSystem) {
        // Unset entries are passed over. A list holding nothing else yields no systems, since only
        // an empty list falls back to this object.
        if (!ref) {
            continue;
        }
        for (Engine::ParticleSystem* system : ref.Get()->GetComponents<Engine::ParticleSystem>()) {
            systems.push_back(system);
        }
    }
    return systems;
}

void ParticleFX::Play(bool withChildren) {
    for (Engine::ParticleSystem* system : Systems()) {
        system->Play(withChildren);
    }
}

void ParticleFX::Stop() {
    for (Engine::ParticleSystem* system : Systems()) {
        system->Stop(true);
    }
}

float ParticleFX::Duration() const {
    float longest = 0.f;
    for (Engine::ParticleSystem* system : Systems()) {
        longest = std::max(longest, system->Duration());
        // Systems does not look for children, so they are measured here: a 1 second system with a
        // 2.5 second child gives 2.5.
        for (Engine::ParticleSystem* child :
             system->Object().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            longest = std::max(longest, child->Duration());
        }
    }
    return longest;
}

} // namespace Game::Effects
